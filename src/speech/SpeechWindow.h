#pragma once
// The speech service window (TForm20): a hidden window that shows the announcement queue
// and the last text, and lets a technician queue a text and speak the queue at once.

#include <QWidget>

class Announcer;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class SpeechWindow : public QWidget {
    Q_OBJECT
public:
    explicit SpeechWindow(Announcer& announcer, QWidget* parent = nullptr);

    QLabel* queLabel;
    QListWidget* que;
    QLineEdit* say;
    QPushButton* AddBut;
    QPushButton* TranslateBut;
    QPushButton* OKBut;

    void AddButClick();
    void TranslateButClick();
    void OKButClick();

private:
    void refreshQueue();

    Announcer& m_announcer;
};
