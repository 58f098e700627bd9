#pragma once
// Small screens around the edges: the update screen and the tips window.

#include "Screen.h"

class QLabel;
class QPushButton;
class QTextBrowser;

// TForm17: shows the installed version and checks for a newer one.
class UpdateScreen : public Screen {
    Q_OBJECT
public:
    explicit UpdateScreen(Context& context, QWidget* parent = nullptr);
    // The version check. This build has no update server to ask; it says so.
    void checkNow();
    QString lastResult() const;

    QLabel* VersionLabel;
    QLabel* ResultLabel;
    QPushButton* CheckBut;
    QPushButton* OKBut;

protected:
    void retranslate() override;

private:
    bool m_checked = false;
};

// TForm21: tips on two topics: 1 = working with the program, 2 = default passwords.
class TipsWindow : public Screen {
    Q_OBJECT
public:
    explicit TipsWindow(Context& context, QWidget* parent = nullptr);
    void showTopic(int topic);
    int topic() const { return m_topic; }

    QTextBrowser* TipText;
    QPushButton* OKBut;

protected:
    void retranslate() override;

private:
    int m_topic = 1;
};
