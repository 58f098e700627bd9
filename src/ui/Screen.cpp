#include "Screen.h"

#include "Look.h"

#include <QEvent>
#include <QMouseEvent>

Screen::Screen(Context& context, const char* formName, QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), m_context(context), m_formName(QLatin1String(formName)) {
    setObjectName(m_formName);
    setAccessibleDescription(m_formName);
}

void Screen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

LockPicture::LockPicture(QWidget* parent) : QLabel(parent) {
    look::setName(this, QStringLiteral("zamekbut"));
    setText(QStringLiteral("🔒"));
    setStyleSheet(QStringLiteral("font-size: 34px; padding: 4px;"));
    setToolTip(QStringLiteral("Zamknout / Secure"));
    setCursor(Qt::PointingHandCursor);
}

void LockPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}
