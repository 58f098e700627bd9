#pragma once
// Small screens around the edges: the update screen, the tips window, and the placeholder
// for modules whose screens are not built yet.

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

// A module whose screen is not built yet: its caption, a plain notice saying so, and OK back to
// the main window.
class PendingScreen : public Screen {
    Q_OBJECT
public:
    // caption: the Czech caption, marked with QT_TRANSLATE_NOOP("PendingScreen", ...).
    PendingScreen(Context& context, const char* formName, const char* caption, QWidget* parent = nullptr);

    QLabel* Notice;
    QPushButton* OKBut;

protected:
    void retranslate() override;

private:
    const char* m_caption;
    QLabel* m_heading;
};
