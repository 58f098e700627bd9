#pragma once
// The diary (TForm12, "Diář"): twenty-four hour lines for notes and reservations, an editor
// laid over the line being edited, a month calendar choosing the date whose lines are shown
// (and the date of a new alarm), and the reminder when an alarm rings. The hour lines of each
// date are kept in diary.dat (DiaryBook); alarms in Diary.alm.

#include "DiaryBook.h"
#include "Screen.h"

#include <QDate>
#include <QList>

class AlarmFile;
class AlarmWatcher;
class LockPicture;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

class DiaryScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int HourCount = DiaryBook::HourCount;
    static constexpr int EditorMaxLength = 150;

    DiaryScreen(Context& context, AlarmWatcher& watcher, AlarmFile& file,
                QWidget* parent = nullptr);

    // The hour line being edited, or -1.
    int selectedSlot() const { return m_slot; }
    // The date whose lines are shown (the calendar's selected date).
    QDate shownDate() const { return m_shownDate; }
    // "Alarm" and "Rezervace" active exactly while a line is being edited (the main window's
    // clock calls this every second).
    void refreshButtons();

    // Double-click on hour line h: the editor over it, with its text.
    void editHour(int hour);
    // Enter in the editor: its text is stored as the line of the shown date, and the line shows
    // it as stored. When the file cannot be written the error box names it, the line keeps
    // what is stored and the editor stays open with the text.
    void storeEdit();
    // A date chosen in the calendar (click or keys): an open editor is closed without storing
    // its text, and the lines of that date are shown.
    void showChosenDate();
    // "Rezervace": "RESERVE: " after the editor's text.
    void addReservation();
    // "Alarm": asks for the time and sets an alarm on the calendar's date for the line.
    void setAlarm();
    // "OK": back to the main window.
    void leave();
    // An alarm rang: the reminder, then the diary in front.
    void onAlarm();

    // ---- controls (objectNames hod0 ... hod23, Edit1, ReserveBut, AlarmBut, SRColorButton5,
    // zamekbut, calendar) ----
    QList<QLineEdit*> hourLines;
    QLineEdit* editor;
    QCalendarWidget* calendar;
    QPushButton* reserveButton;
    QPushButton* alarmButton;
    QPushButton* okButton;
    LockPicture* lockPicture;

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeEditor();
    void bringToFront();
    void placeEditor();
    // The hour lines := what diary.dat holds for the date; blank lines when it cannot be read.
    void showDay(const QDate& date);

    AlarmWatcher& m_watcher;
    AlarmFile& m_file;
    DiaryBook m_book;
    QDate m_shownDate;
    int m_slot = -1;
    // An alarm rang while the program was locked: the diary comes up after the next login.
    bool m_shownAfterLogin = false;
};
