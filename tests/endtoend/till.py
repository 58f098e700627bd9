#!/usr/bin/python3
"""A shift at the till, driven through the X server with a real mouse and keyboard.

Starts the real orvana executable under its own Xvfb, in a fresh data directory made from the
demo bar, and works it like a person: logs GUEST in on the login keypad, sells two items on the
guest button "Stůl 1", pays them on the pay screen, logs ADMIN in with the keyboard, opens the
settings, clicks GUEST in the user list and presses OK, then ends the program with "Konec".
Afterwards the data files must hold what that shift did.

Controls are located through AT-SPI (the accessible description of every control is its name)
and pressed with xdotool: mouse moves, clicks and typed keys are real X input, never an AT-SPI
action. Before each click the window under the pointer is checked to be the window meant.

    /usr/bin/python3 tests/endtoend/till.py --orvana build/bin/orvana --source .

It starts what it needs itself (Xvfb, a session bus, through it the accessibility bus) and
ends it all when it ends. Exit status 0 when every check held; on a failure it names the step,
keeps its temporary folder with screenshots and the program's output, and exits 1.
"""

import argparse
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The password fields take no text over AT-SPI, and the clicks go through the X server: the
# program must run on xcb, whatever the test environment asks for.
PROGRAM_ENV = {
    "QT_QPA_PLATFORM": "xcb",
    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
}

SOLD = [
    # (category button, goods button, product code, price)
    ("KatIBut", "Preset1", "2001000000012", 62),  # Plzeň 12° 0,5 l
    ("KatIIBut", "Preset1", "2002000000019", 49),  # Kofola 0,5 l
]
GUEST_BUTTON = "host1"
GUEST_ACCOUNT = "Stůl 1"
# What ADMIN sets when the program asks it to leave the default password.
NEW_ADMIN_PASSWORD = "Ter4sa"


def sold_codes():
    return sorted(code for _, _, code, _ in SOLD)


class StepFailed(Exception):
    pass


class Deadline(BaseException):
    """The run's time is up (or it was stopped): not caught by the polls, which catch errors."""


def die_with_parent_signal(signum):
    """The kernel sends signum to this process when its parent ends, however it ends."""
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signum)


def die_with_parent():
    """Run in a child before exec: it is killed when this driver ends."""
    die_with_parent_signal(signal.SIGKILL)


# ---------------------------------------------------------------------------------------------
# Data files: Windows-1250 INI files with CR LF; section and key names ignore letter case.


def read_ini(path):
    sections = {}
    current = None
    with open(path, "rb") as f:
        text = f.read().decode("cp1250", errors="replace")
    for line in text.splitlines():
        line = line.rstrip("\r")
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1].strip().lower(), {})
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current.setdefault(key.strip().lower(), value)
    return sections


def ini_value(sections, section, key, default=None):
    return sections.get(section.lower(), {}).get(key.lower(), default)


def read_lines(path):
    with open(path, "rb") as f:
        return [l.rstrip("\r") for l in f.read().decode("cp1250").splitlines()]


# ---------------------------------------------------------------------------------------------


class Till:
    def __init__(self, args, work):
        self.args = args
        self.work = work
        self.data = os.path.join(work, "data")
        self.slow = args.slow
        self.xvfb = None
        self.bus = None
        self.program = None
        self.display = None
        self.app = None
        self.failures = []
        self.shots = 0
        self.step_name = "setting up"

    # -- timing ---------------------------------------------------------------------------------

    def limit(self, seconds):
        return seconds * self.slow

    def wait_for(self, what, condition, seconds=10):
        """Polls condition() until it returns something true; returns that value."""
        end = time.monotonic() + self.limit(seconds)
        last_error = None
        while True:
            if self.program is not None and self.program.poll() is not None:
                raise StepFailed(f"the program ended (status {self.program.returncode}) "
                                 f"while waiting for {what}")
            try:
                value = condition()
                if value:
                    return value
                last_error = None
            except Exception as e:  # an object that went away while it was read
                last_error = e
            if time.monotonic() > end:
                detail = f" (last error: {last_error!r})" if last_error else ""
                raise StepFailed(
                    f"timed out after {self.limit(seconds)} s waiting for {what}{detail}")
            time.sleep(0.1)

    def step(self, name):
        self.step_name = name
        print(f"--- {name}", flush=True)
        if self.args.screenshots:
            self.screenshot(name)

    def expect(self, what, condition, seconds=5):
        """A check that waits for the program to show what it should, without stopping the run."""
        try:
            self.wait_for(what, condition, seconds)
            self.check(what, True)
        except StepFailed as e:
            self.check(what, False, str(e))

    def check(self, what, ok, detail=""):
        """A check whose failure does not stop the run: the files are still looked at."""
        if ok:
            print(f"ok: {what}", flush=True)
        else:
            message = f"{what}{': ' + detail if detail else ''}"
            print(f"FAILED: {message}", flush=True)
            self.failures.append(message)
            self.screenshot("check")

    def running(self):
        return self.program is not None and self.program.poll() is None

    def screenshot(self, label):
        # Only the program's windows are worth a picture.
        if self.display is None or not self.running():
            return
        self.shots += 1
        slug = re.sub(r"[^a-z0-9]+", "-", label.lower()).strip("-")
        path = os.path.join(self.work, f"screen-{self.shots:02d}-{slug}.png")
        try:
            subprocess.run(["import", "-display", self.display, "-window", "root", path],
                           timeout=20, check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            print(f"screenshot: {path}", flush=True)
        except Exception as e:
            print(f"screenshot failed: {e!r}", flush=True)

    # -- processes ------------------------------------------------------------------------------

    def read_line(self, fd, process, what):
        """The first line a starting process writes to fd (its display number, its address)."""
        line = b""
        end = time.monotonic() + self.limit(15)
        os.set_blocking(fd, False)
        while not line.endswith(b"\n"):
            if process.poll() is not None:
                raise StepFailed(f"{what} ended at once (status {process.returncode})")
            if time.monotonic() > end:
                raise StepFailed(f"{what} did not report how to reach it")
            try:
                chunk = os.read(fd, 256)
                if not chunk:
                    time.sleep(0.05)
                line += chunk
            except BlockingIOError:
                time.sleep(0.05)
        os.close(fd)
        return line.decode().strip()

    def start_process(self, command, what, log):
        """Starts a server that writes how to reach it to the file descriptor given in its
        command line as {fd}; returns the process and that line."""
        read_end, write_end = os.pipe()
        with open(os.path.join(self.work, log), "wb") as output:
            process = subprocess.Popen([word.format(fd=write_end) for word in command],
                                       pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=output,
                                       preexec_fn=die_with_parent)
        os.close(write_end)
        try:
            return process, self.read_line(read_end, process, what)
        except StepFailed as e:
            raise StepFailed(f"{e}; see {log}")

    def start_x(self):
        if shutil.which("Xvfb") is None:
            raise StepFailed("Xvfb is not installed (package xvfb)")
        # -displayfd: the server takes the first free display number and tells it.
        self.xvfb, number = self.start_process(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset"], "Xvfb", "xvfb.log")
        self.display = ":" + number
        os.environ["DISPLAY"] = self.display
        print(f"Xvfb on display {self.display}", flush=True)

    def start_bus(self):
        """A session bus of this run's own: the accessibility bus is found through it. What it
        starts (the accessibility bus and its registry) keeps its sockets in this run's
        folder and ends with it."""
        if shutil.which("dbus-daemon") is None:
            raise StepFailed("dbus-daemon is not installed (package dbus-daemon)")
        self.bus, address = self.start_process(
            ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], "dbus-daemon",
            "dbus.log")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address

    def connect_atspi(self):
        # Imported only now: pyatspi reaches for the accessibility bus when it loads.
        global pyatspi
        try:
            import pyatspi as module
        except ImportError as e:
            raise StepFailed("pyatspi is missing (package python3-pyatspi; run this with "
                             f"/usr/bin/python3): {e}")
        pyatspi = module
        # Wakes the accessibility bus and its registry before the program looks for them.
        self.wait_for("the AT-SPI registry",
                      lambda: pyatspi.Registry.getDesktop(0) is not None, 15)

    def start_program(self):
        env = dict(os.environ)
        env.update(PROGRAM_ENV)
        env["DISPLAY"] = self.display
        with open(os.path.join(self.work, "orvana.log"), "wb") as output:
            self.program = subprocess.Popen([self.args.orvana], cwd=self.data, env=env,
                                            stdin=subprocess.DEVNULL, stdout=output,
                                            stderr=subprocess.STDOUT, preexec_fn=die_with_parent)

        def find_app():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == self.program.pid:
                    return app
            return None

        self.app = self.wait_for("the program on the accessibility bus", find_app, 30)

    def stop_all(self):
        for process in (self.program, self.bus, self.xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    # -- locating and pressing ------------------------------------------------------------------

    @staticmethod
    def showing(acc):
        return acc.getState().contains(pyatspi.STATE_SHOWING)

    def window(self, form):
        """The program's top-level window of that form name (TForm1 …), when it is showing."""
        self.app.clear_cache()
        for child in self.app:
            if child is not None and child.description == form and self.showing(child):
                return child
        return None

    def find(self, form, name, caption=None):
        """The showing control of that name in the window of that form, or None."""
        top = self.window(form)
        if top is None:
            return None
        stack = [top]
        while stack:
            acc = stack.pop()
            for child in acc:
                if child is None or not self.showing(child):
                    continue
                if child.description == name and (caption is None or child.name == caption):
                    return child
                stack.append(child)
        return None

    def child_named(self, form, parent_name, caption):
        """The showing child of a control (a row of a list, a tab) by its text."""
        parent = self.find(form, parent_name) if parent_name else self.window(form)
        if parent is None:
            return None
        stack = [parent]
        while stack:
            acc = stack.pop()
            for child in acc:
                if child is None or not self.showing(child):
                    continue
                if child.name == caption:
                    return child
                stack.append(child)
        return None

    def control(self, form, name, caption=None, seconds=10):
        what = f"{name}" + (f' "{caption}"' if caption else "") + f" in {form}"
        return self.wait_for(what, lambda: self.find(form, name, caption), seconds)

    def text(self, form, name):
        """A field's text, or the caption of a button or label."""
        acc = self.find(form, name)
        if acc is None:
            return None
        if acc.getRoleName() in ("text", "entry"):
            return acc.queryText().getText(0, -1)
        return acc.name

    def checked(self, form, name):
        acc = self.find(form, name)
        return acc is not None and acc.getState().contains(pyatspi.STATE_CHECKED)

    def list_rows(self, form, name):
        acc = self.find(form, name)
        if acc is None:
            return None
        return [c.name for c in acc if c is not None and c.getRoleName() == "list item"]

    def xdotool(self, *words):
        result = subprocess.run(["xdotool", *words], capture_output=True, text=True,
                                timeout=self.limit(10))
        if result.returncode != 0:
            raise StepFailed(f"xdotool {' '.join(words)} failed: {result.stderr.strip()}")
        return result.stdout

    def window_under_pointer(self):
        shell = self.xdotool("getmouselocation", "--shell")
        window = re.search(r"WINDOW=(\d+)", shell).group(1)
        name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                              text=True, timeout=self.limit(10))
        return name.stdout.strip()

    def click(self, acc, form, what):
        """A real left click in the middle of the control, after checking that the window under
        the pointer there is the control's own window (no other window lies over it)."""
        ext = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if ext.width <= 0 or ext.height <= 0:
            raise StepFailed(f"{what} has no area on the screen")
        x, y = ext.x + ext.width // 2, ext.y + ext.height // 2
        title = self.window(form).name
        # --sync waits for the pointer to move: not when it already stands there.
        shell = self.xdotool("getmouselocation", "--shell")
        here = (int(re.search(r"X=(\d+)", shell).group(1)), int(re.search(r"Y=(\d+)", shell).group(1)))
        if here != (x, y):
            self.xdotool("mousemove", "--sync", str(x), str(y))
        # The X window's name is the title, to which Qt adds " — Orvana" (the program's name).
        self.wait_for(f'the window "{title}" under the pointer at {x},{y} to press {what}',
                      lambda: self.window_under_pointer() in (title, title + " — Orvana"), 5)
        self.xdotool("click", "1")

    def enabled(self, form, name, caption=None):
        acc = self.find(form, name, caption)
        return acc is not None and acc.getState().contains(pyatspi.STATE_ENABLED)

    def press(self, form, name, caption=None, seconds=10):
        acc = self.control(form, name, caption, seconds)
        self.wait_for(f"{name} in {form} enabled", lambda: self.enabled(form, name, caption),
                      seconds)
        self.click(acc, form, f"{name} in {form}")

    def press_row(self, form, list_name, caption):
        row = self.wait_for(f'the row "{caption}" of {list_name} in {form}',
                            lambda: self.child_named(form, list_name, caption))
        self.click(row, form, f'the row "{caption}" of {list_name}')

    def press_tab(self, form, tabs, caption):
        def tab():
            acc = self.child_named(form, tabs, caption)
            return acc if acc is not None and acc.getRoleName() == "page tab" else None

        self.click(self.wait_for(f'the tab "{caption}" in {form}', tab), form,
                   f'the tab "{caption}"')

    def type_text(self, text):
        self.xdotool("type", "--delay", "40", "--", text)

    def key(self, *keys):
        self.xdotool("key", "--delay", "40", *keys)

    def gone(self, form):
        return self.window(form) is None

    # -- the shift ------------------------------------------------------------------------------

    def dismiss_rights_window(self, user):
        self.step(f"the rights of {user} are shown; OK puts them away")
        self.control("TForm18", "OKBut", seconds=15)
        self.press("TForm18", "OKBut")
        self.wait_for("the rights window to close", lambda: self.gone("TForm18"))

    def dismiss_tips(self):
        # Shown beside the login window while ADMIN still has its default password.
        if self.window("TForm21") is not None:
            print("the tips window is up; its OK puts it away", flush=True)
            self.press("TForm21", "OKBut")
            self.wait_for("the tips window to close", lambda: self.gone("TForm21"))

    def open_login(self):
        self.press("TForm1", "loginbut", "Přihlásit")
        self.control("TForm15", "user", seconds=15)
        # The tips are shown in the same step as the login window, so they are up by now.
        self.dismiss_tips()

    def login_guest_on_keypad(self):
        self.step("GUEST logs in on the keypad's letter keys")
        self.open_login()
        self.press("TForm15", "extendedbut")
        self.control("TForm15", "butG", seconds=10)
        self.press("TForm15", "user")
        # The keys type into the field that has the focus; CapsLock is on at the start.
        for letter in "GUEST":
            self.press("TForm15", "but" + letter)
        self.wait_for('"GUEST" in the user field', lambda: self.text("TForm15", "user") == "GUEST")
        self.press("TForm15", "PIN")
        self.press("TForm15", "capslock")
        self.wait_for("small letters on the keys", lambda: self.text("TForm15", "butT") == "t")
        for letter in "TARKU":
            self.press("TForm15", "but" + letter)
        self.press("TForm15", "okbut")
        self.wait_for("the login window to close", lambda: self.gone("TForm15"), 15)
        self.check("GUEST has the right Účet after its login",
                   self.wait_for("the rights window", lambda: self.window("TForm18"), 15)
                   and self.checked("TForm18", "ur_ucet"))
        self.dismiss_rights_window("GUEST")

    def login_admin_by_keyboard(self):
        self.step("ADMIN logs in with the keyboard")
        self.open_login()
        # The fields still hold the last login's name and password.
        self.press("TForm15", "user")
        self.key("ctrl+a")
        self.type_text("ADMIN")
        self.wait_for('"ADMIN" in the user field', lambda: self.text("TForm15", "user") == "ADMIN")
        self.press("TForm15", "PIN")
        self.key("ctrl+a")
        self.type_text("vemlo")
        self.key("Return")
        self.wait_for("the login window to close", lambda: self.gone("TForm15"), 15)
        self.set_new_admin_password()
        self.wait_for("the rights window", lambda: self.window("TForm18"), 15)
        self.check("ADMIN has the right Správa uživatelů after its login",
                   self.checked("TForm18", "ur_spravauzivatelu"))
        self.dismiss_rights_window("ADMIN")

    def password_box(self, prompt):
        """The showing input box asking `prompt`, with the field to type into, or None."""
        if self.child_named("InputBox", None, prompt) is None:
            return None
        stack = [self.window("InputBox")]
        while stack:
            acc = stack.pop()
            for child in acc:
                if child is None or not self.showing(child):
                    continue
                if child.getRoleName() == "password text":
                    return child
                stack.append(child)
        return None

    def set_new_admin_password(self):
        self.step("ADMIN is asked to leave the default password and types a new one twice")
        for prompt in ("Heslo administrátora je stále výchozí. Zadejte nové heslo:",
                       "Zadejte nové heslo ještě jednou:"):
            field = self.wait_for(f'the box "{prompt}"', lambda: self.password_box(prompt), 15)
            self.click(field, "InputBox", "the password field")
            self.type_text(NEW_ADMIN_PASSWORD)
            self.key("Return")
            self.wait_for(f'the box "{prompt}" to close',
                          lambda: self.child_named("InputBox", None, prompt) is None, 10)
        done = "Heslo administrátora bylo změněno."
        self.wait_for(f'the message "{done}"',
                      lambda: self.child_named("MessageBox", None, done), 10)
        self.click(self.child_named("MessageBox", None, "OK"), "MessageBox", "OK of the message")
        self.wait_for("the message to close", lambda: self.gone("MessageBox"), 10)

    def sell(self):
        self.step(f'GUEST opens the accounts and the guest button "{GUEST_ACCOUNT}"')
        self.press("TForm1", "UcetBut", "Účty")
        self.control("TForm2", GUEST_BUTTON, GUEST_ACCOUNT, 15)
        self.press("TForm2", GUEST_BUTTON, GUEST_ACCOUNT)
        self.wait_for(f'the account "{GUEST_ACCOUNT}" to be chosen',
                      lambda: self.text("TForm2", "JmenoHosta") == GUEST_ACCOUNT)
        total = 0
        for count, (category, goods, code, price) in enumerate(SOLD, start=1):
            self.step(f"item {code} goes on the account")
            self.press("TForm2", category)
            before = self.wait_for(f"{goods} showing the item",
                                   lambda: self.text("TForm2", goods) not in (None, "", "--")
                                   and self.text("TForm2", goods))
            self.press("TForm2", goods)
            total += price
            self.wait_for(f"{count} entries on the account",
                          lambda: len(self.list_rows("TForm2", "Ucet") or []) == count)
            self.wait_for(f"the total {total}",
                          lambda: self.text("TForm2", "LEDUhrada") == str(total))
            after = self.text("TForm2", goods)
            self.check(f"the goods button shows one piece fewer in stock ({before} -> {after})",
                       before is not None and after is not None and before != after)
        self.step("ZAPLATIT hands the account to the pay screen")
        self.press("TForm2", "zaplatitbut", "ZAPLATIT")
        self.control("TForm3", "ZaplacenoBut", "ZAPLACENO", 15)
        self.wait_for(f"the pay screen to show {GUEST_ACCOUNT} and {total}",
                      lambda: self.text("TForm3", "JmenoHosta") == GUEST_ACCOUNT
                      and self.text("TForm3", "LEDUhradit") == str(total))
        rows = self.list_rows("TForm3", "Ucet") or []
        self.check("the pay screen lists the entries", sorted(rows) == sold_codes(), repr(rows))
        self.step("ZAPLACENO settles it")
        self.press("TForm3", "ZaplacenoBut", "ZAPLACENO")
        self.wait_for("the pay screen to close", lambda: self.gone("TForm3"), 15)
        self.wait_for("the main window", lambda: self.window("TForm1"), 15)
        guests = str(int(self.guests_today) + 1)
        takings = str(int(self.takings_today) + total)
        self.expect(f"the main window's Dnes hostů {guests} and Dnešní tržba {takings}",
                    lambda: self.text("TForm1", "hostu") == guests
                    and self.text("TForm1", "trzba") == takings)
        return total

    def users_tab(self):
        self.step("ADMIN opens the settings, tab Uživatelé, clicks GUEST and presses OK")
        self.press("TForm1", "NastaveniBut", "Nastavení")
        self.control("TForm5", "OKBut", seconds=15)
        self.press_tab("TForm5", "PageControl1", "Uživatelé")
        self.control("TForm5", "UserList")
        self.wait_for("the user list enabled for ADMIN", lambda: self.enabled("TForm5", "UserList"))
        self.press_row("TForm5", "UserList", "GUEST")
        # A click on the row shows the user's rights (Účet, Diář, Tisk účtenek are GUEST's).
        self.expect("the rights of GUEST ticked after the click on its row",
                    lambda: self.checked("TForm5", "Right_Accounts")
                    and self.checked("TForm5", "Right_Diary")
                    and self.checked("TForm5", "Right_AccountPrint"))
        self.press("TForm5", "OKBut")
        self.wait_for("the settings screen to close", lambda: self.gone("TForm5"), 15)

    def quit(self):
        self.step("Konec ends the program")
        self.wait_for("the main window", lambda: self.window("TForm1"), 15)
        self.press("TForm1", "KonecBut", "Konec")
        try:
            status = self.program.wait(self.limit(20))
        except subprocess.TimeoutExpired:
            raise StepFailed(f"the program did not end within {self.limit(20)} s of Konec")
        self.check("the program ends with status 0", status == 0, f"status {status}")

    def run(self):
        original = {name: read_ini(os.path.join(self.data, name))
                    for name in ("orvconfig.cfg", "orvsold.dat")}
        self.start_x()
        self.start_bus()
        self.connect_atspi()
        self.step("the program starts")
        self.start_program()
        self.control("TForm1", "UcetBut", "Účty", 30)
        # The first tick of the clock has run the start-up: the open accounts are counted.
        self.wait_for("the start-up (two open accounts counted)",
                      lambda: self.text("TForm1", "hostuted") == "2", 15)
        self.guests_today = self.text("TForm1", "hostu")
        self.takings_today = self.text("TForm1", "trzba")
        self.login_guest_on_keypad()
        total = self.sell()
        self.login_admin_by_keyboard()
        self.users_tab()
        self.quit()
        self.check_files(original, total)

    # -- the files ------------------------------------------------------------------------------

    def check_files(self, original, total):
        self.step("the data files")
        config = read_ini(os.path.join(self.data, "orvconfig.cfg"))
        journal = read_ini(os.path.join(self.data, "orvsold.dat"))
        old_journal = original["orvsold.dat"]
        old_config = original["orvconfig.cfg"]

        day = ini_value(config, "Global", "Days", "1")
        section = f"Day{day}"
        old_accounts = int(ini_value(old_journal, section, "Accounts", "0"))
        accounts = int(ini_value(journal, section, "Accounts", "0"))
        self.check(f"the journal of day {day} holds one account more",
                   accounts == old_accounts + 1, f"Accounts={accounts}, before {old_accounts}")
        a = f"Account{accounts}"
        client = ini_value(journal, section, a + "_Client")
        self.check(f"{a} is {GUEST_ACCOUNT}", client == GUEST_ACCOUNT, repr(client))
        items = int(ini_value(journal, section, a + "_Items", "0"))
        codes = sorted(ini_value(journal, section, f"{a}_Item{i}", "") for i in range(1, items + 1))
        self.check(f"{a} holds the items sold", codes == sold_codes(), repr(codes))
        paid = ini_value(journal, section, a + "_Total")
        self.check(f"{a} was paid {total}", paid == str(total), repr(paid))

        for _, _, code, _ in SOLD:
            before = int(ini_value(old_config, "Catalog", code + "_Count", "0"))
            after = int(ini_value(config, "Catalog", code + "_Count", "0"))
            self.check(f"{code}_Count went down by one", after == before - 1,
                       f"{before} -> {after}")
            sold_before = int(ini_value(old_config, section, code + "_Sell", "0"))
            sold_after = int(ini_value(config, section, code + "_Sell", "0"))
            self.check(f"{code}_Sell of day {day} went up by one", sold_after == sold_before + 1,
                       f"{sold_before} -> {sold_after}")

        self.check(f"the section Client_{GUEST_ACCOUNT} is gone",
                   f"client_{GUEST_ACCOUNT}".lower() not in config)
        clients = read_lines(os.path.join(self.data, "orvclients.dat"))
        self.check(f"{GUEST_ACCOUNT} is gone from the open accounts, the others stay",
                   GUEST_ACCOUNT not in clients and len(clients) == 2, repr(clients))

        security = read_ini(os.path.join(self.data, "security.dat"))
        password = ini_value(security, "ADMIN", "Password", "")
        self.check("ADMIN's new password is stored as a salted hash, not in clear",
                   password.startswith("$pbkdf2-sha256$") and NEW_ADMIN_PASSWORD not in password,
                   repr(password[:24]))
        for right in ("Diary", "Accounts", "AccountPrint"):
            value = ini_value(security, "GUEST", right)
            self.check(f"security.dat [GUEST] keeps {right}=1", value == "1", repr(value))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--orvana", required=True, help="the orvana executable")
    parser.add_argument("--source", required=True,
                        help="the source tree (its scripts/make-datadir.sh makes the data)")
    parser.add_argument("--slow", type=float, default=1.0,
                        help="factor for every time limit (a sanitizer build is slower)")
    parser.add_argument("--screenshots", action="store_true",
                        help="a screenshot at every step, kept with the temporary folder")
    parser.add_argument("--time-limit", type=float, default=100.0,
                        help="seconds after which the whole run fails (before the factor)")
    args = parser.parse_args()
    args.orvana = os.path.abspath(args.orvana)
    args.source = os.path.abspath(args.source)

    for tool in ("xdotool", "import"):
        if shutil.which(tool) is None:
            print(f"FAILED: {tool} is not installed (scripts/deps.sh installs it)", flush=True)
            return 1
    if not os.access(args.orvana, os.X_OK):
        print(f"FAILED: no executable {args.orvana}", flush=True)
        return 1

    work = tempfile.mkdtemp(prefix="orvana-endtoend-")
    # Everything this run starts keeps its sockets, caches and settings in its own folder: the
    # desktop's own display, session bus and home folder are never touched.
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    os.environ.update({"HOME": work, "XDG_RUNTIME_DIR": runtime,
                       "XDG_CONFIG_HOME": os.path.join(work, "config"),
                       "XDG_CACHE_HOME": os.path.join(work, "cache")})
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        os.environ.pop(name, None)
    till = Till(args, work)
    print(f"working in {work}", flush=True)

    def on_alarm(signum, frame):
        raise Deadline(f"the whole run took longer than {int(args.time_limit * args.slow)} s")

    def on_term(signum, frame):
        raise Deadline("stopped from outside")

    signal.signal(signal.SIGALRM, on_alarm)
    signal.signal(signal.SIGTERM, on_term)
    signal.alarm(int(args.time_limit * args.slow))
    started = time.monotonic()
    passed = False
    try:
        subprocess.run([os.path.join(args.source, "scripts", "make-datadir.sh"), till.data],
                       check=True, stdout=subprocess.DEVNULL)
        till.run()
        passed = not till.failures
    except StepFailed as e:
        print(f"FAILED at \"{till.step_name}\": {e}", flush=True)
        till.screenshot("failed")
    except Deadline as e:
        print(f"FAILED at \"{till.step_name}\": {e}", flush=True)
        till.screenshot("deadline")
    except Exception:
        import traceback
        traceback.print_exc()
        print(f"FAILED at \"{till.step_name}\"", flush=True)
        till.screenshot("error")
    finally:
        signal.alarm(0)
        till.stop_all()
    print(f"took {time.monotonic() - started:.1f} s", flush=True)
    if passed:
        if args.screenshots:
            print(f"screenshots kept in {work}", flush=True)
        else:
            shutil.rmtree(work, ignore_errors=True)
        print("PASSED", flush=True)
        return 0
    for failure in till.failures:
        print(f"failed check: {failure}", flush=True)
    log = os.path.join(work, "orvana.log")
    if os.path.exists(log):
        with open(log, errors="replace") as f:
            tail = f.read()[-4000:]
        if tail.strip():
            print("--- the program's output (end):\n" + tail, flush=True)
    print(f"kept for inspection: {work}", flush=True)
    return 1


if __name__ == "__main__":
    sys.exit(main())
