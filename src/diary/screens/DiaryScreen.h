#pragma once
// The diary (TForm12, "Diář"): twenty-four hour lines for notes and reservations, an editor
// laid over the line being edited, a month calendar giving the date of a new alarm, and the
// reminder when an alarm rings. The hour lines live for the run only; alarms are kept in
// Diary.alm.

#include "Screen.h"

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
    static constexpr int HourCount = 24;
    static constexpr int EditorMaxLength = 150;

    DiaryScreen(Context& context, AlarmWatcher& watcher, AlarmFile& file,
                QWidget* parent = nullptr);

    // The hour line being edited, or -1.
    int selectedSlot() const { return m_slot; }
    // "Alarm" and "Rezervace" active exactly while a line is being edited (the main window's
    // clock calls this every second).
    void refreshButtons();

    // Double-click on hour line h: the editor over it, with its text.
    void editHour(int hour);
    // Enter in the editor: its text goes into the line being edited.
    void storeEdit();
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

    AlarmWatcher& m_watcher;
    AlarmFile& m_file;
    int m_slot = -1;
    // An alarm rang while the program was locked: the diary comes up after the next login.
    bool m_shownAfterLogin = false;
};
