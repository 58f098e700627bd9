#!/usr/bin/python3
"""An SMTP server on loopback for the e-mail tests.

It asks for AUTH LOGIN with the user and password given, takes every message and writes it
into the output folder as <n>.eml (the bytes as received) and <n>.json (what a mail reader
makes of it: envelope, headers, body text, attachments saved as <n>-<k>.bin). Recipients
starting with "reject" are refused with 550. It prints "PORT <port>" once it listens and
runs until its standard input closes.

Every command the client sends is written to commands.log in the output folder as it arrives,
one line each: "plain EHLO", "tls AUTH" (the verb only, never its argument). With --cert and
--key the server offers STARTTLS with that certificate and takes no command but EHLO, NOOP,
STARTTLS and QUIT before it; AUTH only over TLS. With --implicit-tls as well it speaks TLS from
the first byte, as on port 465.
"""

import argparse
import email
import email.header
import email.utils
import json
import logging
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def header_text(value):
    return str(email.header.make_header(email.header.decode_header(value)))


class Authenticator:
    def __init__(self, user, password):
        self.user = user.encode()
        self.password = password.encode()
        self.mechanism = None

    def __call__(self, server, session, envelope, mechanism, auth_data):
        self.mechanism = mechanism
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == self.user
              and auth_data.password == self.password)
        return AuthResult(success=ok, handled=False)


class Handler:
    def __init__(self, folder, authenticator):
        self.folder = folder
        self.authenticator = authenticator
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("reject"):
            return "550 5.1.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        n = self.count
        raw = envelope.original_content
        message = email.message_from_bytes(raw)
        summary = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "auth_mechanism": self.authenticator.mechanism,
            "headers": [[k, header_text(v)] for k, v in message.items()],
            "content_type": message.get_content_type(),
            "defects": [str(d) for d in message.defects],
            "date_valid": False,
            "body_content_type": None,
            "body": None,
            "attachments": [],
        }
        try:
            summary["date_valid"] = email.utils.parsedate_to_datetime(message["Date"]) is not None
        except (TypeError, ValueError):
            pass
        k = 0
        for part in message.walk():
            if part.is_multipart():
                summary["defects"] += [str(d) for d in part.defects]
                continue
            summary["defects"] += [str(d) for d in part.defects]
            payload = part.get_payload(decode=True)
            if part.get_filename() is None and summary["body"] is None:
                summary["body_content_type"] = part.get("Content-Type")
                summary["body"] = payload.decode(part.get_content_charset() or "ascii")
                continue
            k += 1
            name = "%d-%d.bin" % (n, k)
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(payload)
            summary["attachments"].append({"filename": part.get_filename(),
                                           "content_type": part.get_content_type(),
                                           "file": name})
        with open(os.path.join(self.folder, "%d.eml" % n), "wb") as f:
            f.write(raw)
        with open(os.path.join(self.folder, "%d.json.part" % n), "w", encoding="utf-8") as f:
            json.dump(summary, f, ensure_ascii=False)
        os.rename(os.path.join(self.folder, "%d.json.part" % n),
                  os.path.join(self.folder, "%d.json" % n))
        return "250 2.0.0 Message accepted for delivery"


class RecordingSMTP(SMTP):
    """Writes the verb of every command line as it arrives, before the server acts on it, so a
    command the server refuses is recorded too."""

    def __init__(self, handler, log_path, **kwargs):
        super().__init__(handler, **kwargs)
        self._log_path = log_path
        self._pending = b""
        self._in_data = False

    def data_received(self, data):
        self._pending += data
        while b"\n" in self._pending:
            line, self._pending = self._pending.split(b"\n", 1)
            self._record(line.rstrip(b"\r"))
        super().data_received(data)

    def _record(self, line):
        # The message itself and the lines of an AUTH dialogue are not commands.
        if self._in_data:
            self._in_data = line != b"."
            return
        verb = line.split(b" ", 1)[0].decode("ascii", "replace").upper()
        if verb not in self._smtp_methods:
            return
        self._in_data = verb == "DATA"
        with open(self._log_path, "a", encoding="ascii") as log:
            log.write("%s %s\n" % ("tls" if self._encrypted() else "plain", verb))

    def _encrypted(self):
        return bool(self._tls_protocol) or (
            self.transport is not None
            and self.transport.get_extra_info("ssl_object") is not None)


class RecordingController(Controller):
    def __init__(self, handler, log_path, **kwargs):
        self.log_path = log_path
        super().__init__(handler, **kwargs)

    def factory(self):
        return RecordingSMTP(self.handler, self.log_path, **self.SMTP_kwargs)


def main():
    # Plain AUTH without TLS is what these tests ask for.
    warnings.simplefilter("ignore")
    logging.disable(logging.CRITICAL)
    parser = argparse.ArgumentParser()
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--implicit-tls", action="store_true")
    args = parser.parse_args()
    authenticator = Authenticator(args.user, args.password)
    port = free_port()
    tls = {"auth_require_tls": False}
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        if args.implicit_tls:
            tls = {"ssl_context": context, "auth_require_tls": False}
        else:
            tls = {"tls_context": context, "require_starttls": True, "auth_require_tls": True}
    controller = RecordingController(Handler(args.out, authenticator),
                                     os.path.join(args.out, "commands.log"),
                                     hostname="127.0.0.1", port=port,
                                     authenticator=authenticator, auth_required=True, **tls)
    controller.start()
    print("PORT %d" % port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
