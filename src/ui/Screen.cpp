#include "Screen.h"

#include "Look.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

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

bool Screen::event(QEvent* event) {
    // A window that is shown comes to the front, also where no window manager stacks it
    // (the screens are created before the background window and would stay behind it).
    if (event->type() == QEvent::Show && isWindow()) {
        raise();
        activateWindow();
    }
    return QWidget::event(event);
}

LockPicture::LockPicture(QWidget* parent) : QLabel(parent) {
    look::setName(this, QStringLiteral("zamekbut"));
    // A padlock drawn in code: no font here is sure to have a lock glyph.
    QPixmap pm(44, 52);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(10, 4, 24, 30), 0, 180 * 16);
    p.drawLine(QPointF(10, 19), QPointF(10, 24));
    p.drawLine(QPointF(34, 19), QPointF(34, 24));
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x00), 2));
    p.setBrush(QColor(0xe8, 0xb9, 0x1c));
    p.drawRoundedRect(QRectF(4, 22, 36, 28), 4, 4);
    p.setBrush(QColor(0x40, 0x30, 0x00));
    p.drawEllipse(QPointF(22, 33), 3.5, 3.5);
    p.drawRect(QRectF(21, 34, 2, 8));
    p.end();
    setPixmap(pm);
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
