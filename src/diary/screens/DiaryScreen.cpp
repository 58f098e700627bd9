/*
 * Diary screen. It shows the DiaryBook lines of one date in 24 read-only hour lines arranged in
 * two columns, and a calendar picks the date. A double click on a line opens a floating editor
 * over it. m_slot holds the hour being edited, or -1; it enables the reservation and alarm
 * buttons, and Enter stores the editor text through DiaryBook and shows what was kept. An alarm
 * from the AlarmWatcher shows a message and raises the screen, or waits for the next login while
 * the session is locked.
 */
#include "DiaryScreen.h"

#include "AlarmFile.h"
#include "AlarmWatcher.h"
#include "Dialogs.h"
#include "Guard.h"
#include "Look.h"
#include "MessageTable.h"
#include "Session.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

DiaryScreen::DiaryScreen(Context& context, AlarmWatcher& watcher, AlarmFile& file, QWidget* parent)
    : Screen(context, "TForm12", parent), m_watcher(watcher), m_file(file),
      m_book(context.session) {
    auto* layout = new QHBoxLayout(this);

    // Two columns of twelve hours each, every line beside its hour number.
    auto* hours = new QGridLayout;
    hours->setHorizontalSpacing(8);
    // rows is 12: hour h goes to row h % 12 and the column pair (h / 12) * 2, so hour 15 lands on
    // row 3, columns 2 and 3.
    const int rows = HourCount / 2;
    for (int h = 0; h < HourCount; ++h) {
        auto* number = new QLabel(QString::number(h), this);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
        auto* line = new QLineEdit(DiaryBook::emptyLine(), this);
        look::setName(line, QStringLiteral("hod%1").arg(h));
        line->setReadOnly(true);
        line->setMinimumWidth(280);
        line->setStyleSheet(QStringLiteral("font-size: 18px; padding: 4px;"));
        // The filter turns a double click on a line into editHour(); see eventFilter.
        line->installEventFilter(this);
        const int column = (h / rows) * 2;
        hours->addWidget(number, h % rows, column);
        hours->addWidget(line, h % rows, column + 1);
        hourLines.append(line);
    }
    layout->addLayout(hours, 1);

    auto* side = new QVBoxLayout;
    calendar = look::named(new QCalendarWidget(this), "calendar");
    calendar->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    calendar->setGridVisible(true);
    // Large enough to pick a day with a finger.
    calendar->setMinimumSize(420, 320);
    calendar->setStyleSheet(
        QStringLiteral("QCalendarWidget QAbstractItemView { font-size: 18px; }"));
    side->addWidget(calendar);
    reserveButton = look::named(new QPushButton(this), "ReserveBut");
    alarmButton = look::named(new QPushButton(this), "AlarmBut");
    side->addWidget(reserveButton);
    side->addWidget(alarmButton);
    side->addStretch(1);
    auto* bottom = new QHBoxLayout;
    lockPicture = new LockPicture(this);
    okButton = look::named(new QPushButton(this), "SRColorButton5");
    look::setActive(okButton, true);
    bottom->addWidget(lockPicture);
    bottom->addWidget(okButton, 1);
    side->addLayout(bottom);
    layout->addLayout(side);

    // The editor is laid over the line it edits, outside the layout.
    editor = look::named(new QLineEdit(this), "Edit1");
    editor->setMaxLength(EditorMaxLength);
    editor->setStyleSheet(QStringLiteral("font-size: 18px; padding: 4px; background: #fffbd0;"));
    editor->hide();

    connect(editor, &QLineEdit::returnPressed, this, &DiaryScreen::storeEdit);
    connect(calendar, &QCalendarWidget::selectionChanged, this, &DiaryScreen::showChosenDate);
    connect(reserveButton, &QPushButton::clicked, this, &DiaryScreen::addReservation);
    connect(alarmButton, &QPushButton::clicked, this, &DiaryScreen::setAlarm);
    connect(okButton, &QPushButton::clicked, this, &DiaryScreen::leave);
    connect(lockPicture, &LockPicture::doubleClicked, this, [this] { m_context.lock(this); });
    connect(&m_watcher, &AlarmWatcher::alarm, this, &DiaryScreen::onAlarm);
    connect(&context.session, &Session::loggedIn, this, [this] {
        // std::exchange returns the flag and clears it, so only the first login after a deferred
        // alarm raises the screen.
        if (std::exchange(m_shownAfterLogin, false))
            bringToFront();
    });
    refreshButtons();
    retranslate();
}

void DiaryScreen::retranslate() {
    setWindowTitle(tr("Diář"));
    reserveButton->setText(tr("Rezervace"));
    alarmButton->setText(tr("Alarm"));
    okButton->setText(tr("OK"));
}

void DiaryScreen::refreshButtons() {
    // The reservation and alarm buttons work only while a line is open in the editor.
    const bool editing = m_slot != -1;
    look::setActive(reserveButton, editing);
    look::setActive(alarmButton, editing);
}

void DiaryScreen::showEvent(QShowEvent* event) {
    // A window brought back by the window system (from minimized) is not shown anew.
    if (!event->spontaneous()) {
        closeEditor();
        // Uses the watcher's clock, so a test clock also decides which day is shown.
        const QDate today = m_watcher.now().date();
        {
            // Read once below, also when the calendar already stood on today.
            const QSignalBlocker quiet(calendar);
            calendar->setSelectedDate(today);
        }
        showDay(today);
        // Reloads after the day is shown; a failed reload leaves the watcher's list as it was.
        guarded(this, [this] { m_file.reload(); });
    }
    Screen::showEvent(event);
}

bool DiaryScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        // indexOf returns -1 for anything that is not an hour line, and such objects go on to the
        // base filter.
        const int hour = static_cast<int>(hourLines.indexOf(static_cast<QLineEdit*>(watched)));
        if (hour >= 0) {
            editHour(hour);
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void DiaryScreen::editHour(int hour) {
    if (hour < 0 || hour >= HourCount)
        return;
    m_slot = hour;
    // The editor starts from the line's current text, including the single blank of an empty line.
    editor->setText(hourLines.at(hour)->text());
    placeEditor();
    editor->show();
    editor->raise();
    editor->setFocus();
    refreshButtons();
}

void DiaryScreen::placeEditor() {
    if (m_slot < 0)
        return;
    const QLineEdit* line = hourLines.at(m_slot);
    // mapTo gives the line's top-left corner in this screen's coordinates; the editor is 10 pixels
    // narrower than the line.
    editor->setGeometry(
        QRect(line->mapTo(this, QPoint(0, 0)), QSize(line->width() - 10, line->height())));
}

void DiaryScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    // The editor is outside any layout, so it is moved by hand when the screen resizes.
    placeEditor();
}

void DiaryScreen::storeEdit() {
    if (m_slot < 0)
        return;
    const int slot = m_slot;
    QString stored;
    // If the store fails, the editor stays open with its text, so the user can press Enter again.
    if (!guarded(this, [&] { stored = m_book.store(m_shownDate, slot, editor->text()); }))
        return;
    // Shows the text as stored: a text of only blanks comes back as the single blank of
    // emptyLine().
    hourLines.at(slot)->setText(stored);
    closeEditor();
}

void DiaryScreen::showChosenDate() {
    closeEditor();
    showDay(calendar->selectedDate());
}

void DiaryScreen::showDay(const QDate& date) {
    // The date is set before the read, so a later store goes to this date even when the read
    // failed.
    m_shownDate = date;
    QStringList lines;
    if (!guarded(this, [&] { lines = m_book.day(date); }))
        lines = QStringList(HourCount, DiaryBook::emptyLine());
    for (int h = 0; h < HourCount; ++h)
        hourLines.at(h)->setText(lines.value(h, DiaryBook::emptyLine()));
}

void DiaryScreen::closeEditor() {
    editor->hide();
    editor->clear();
    m_slot = -1;
    refreshButtons();
}

void DiaryScreen::addReservation() {
    if (m_slot < 0)
        return;
    // Only the editor text changes; nothing is stored until Enter.
    editor->setText(editor->text() + QStringLiteral("RESERVE: "));
    editor->setFocus();
}

void DiaryScreen::setAlarm() {
    if (m_slot < 0)
        return;
    const int slot = m_slot;
    const std::optional<QString> typed =
        dialogs::input(this, tr("Zadání času budíku"), tr("Zadejte čas budíku ve formátu HH:MM:SS"),
                       QStringLiteral("00:00:00"));
    if (!typed)
        return;
    // A time that is not one is the user's typing: a message, not the error box of a file.
    guarded(this, [&] {
        try {
            // The alarm's text is the number of the hour being edited, for example "19", and its
            // date is the calendar's selection.
            m_file.setAlarm(calendar->selectedDate(), *typed, QString::number(slot));
        } catch (const InvalidAlarmTime& e) {
            // The catch sits inside guarded(), so a mistyped time gives a plain message, while
            // other errors reach guarded().
            dialogs::message(
                this, tr("„%1“ není platný čas. Zadejte čas ve formátu HH:MM:SS.").arg(e.typed()));
        }
    });
    // Focus goes back to the editor, which stays open on the same hour.
    editor->setFocus();
}

void DiaryScreen::leave() {
    hide();
    m_context.showMainWindow();
}

void DiaryScreen::onAlarm() {
    MessageTable::show(this, QStringLiteral("budikhlaska"));
    // While the program is locked only the login window takes input.
    if (m_context.session.isLocked()) {
        // The loggedIn handler set up in the constructor reads this flag and raises the screen
        // after login.
        m_shownAfterLogin = true;
        return;
    }
    bringToFront();
}

void DiaryScreen::bringToFront() {
    show();
    raise();
    activateWindow();
}
