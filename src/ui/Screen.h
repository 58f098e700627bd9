#pragma once
// Base of every window of the program. A screen is created once at start-up and afterwards
// only shown and hidden; it sets its captions in retranslate(), which runs at creation and
// again whenever the UI language changes.

#include "Context.h"

#include <QLabel>
#include <QWidget>

class Screen : public QWidget {
    Q_OBJECT
public:
    // formName: the window's number in the creation order ("TForm2").
    Screen(Context& context, const char* formName, QWidget* parent = nullptr, Qt::WindowFlags f = {});

    const QString& formName() const { return m_formName; }

protected:
    // Sets every caption and hint in the current language.
    virtual void retranslate() = 0;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

    Context& m_context;

private:
    QString m_formName;
};

// The lock picture (hint "Zamknout / Secure"); a double-click locks the program.
class LockPicture : public QLabel {
    Q_OBJECT
public:
    explicit LockPicture(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A label that reports clicks and double-clicks (clickable displays, pictures).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
