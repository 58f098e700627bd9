/*
 * Gives widgets the shared touch-screen look: names, green or grey buttons, and segment displays
 * that fit their value. Button colours come from the style sheet, which reads a dynamic "active"
 * property that setActive writes. makeLed stores the digit count a display was made with in
 * another dynamic property. showOnLed reads that count back, so a display grows for a long value
 * and shrinks again only to its made size, never below it.
 */
#include "Look.h"

#include <algorithm>

#include <QAbstractButton>
#include <QLCDNumber>
#include <QStyle>

namespace look {

void setName(QWidget* widget, const QString& name) {
    widget->setObjectName(name);
    widget->setAccessibleDescription(name);
}

void setActive(QAbstractButton* button, bool active) {
    button->setEnabled(active);
    // The style sheet colours buttons by this property; re-polish so it applies at once.
    button->setProperty("active", active);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void setSlotCaption(QAbstractButton* button, const QString& caption) {
    button->setText(caption);
    // Only the exact text "--" makes the button inactive, so an empty caption still leaves it
    // enabled and green.
    setActive(button, caption != QLatin1String(EmptyMarker));
}

namespace {
// The number of digits a display was made with.
constexpr const char* MadeDigits = "orvanaDigits";
} // namespace

QLCDNumber* makeLed(int digits, QWidget* parent, const char* name) {
    auto* led = named(new QLCDNumber(digits, parent), name);
    led->setProperty(MadeDigits, digits);
    led->setSegmentStyle(QLCDNumber::Filled);
    // The width is fixed once from the made count, 30 pixels a digit; for example, 6 digits give
    // at least 180 pixels.
    led->setMinimumHeight(56);
    led->setMinimumWidth(digits * 30);
    return led;
}

void showOnLed(QLCDNumber* led, qint64 value) {
    showOnLed(led, QString::number(value));
}

void showOnLed(QLCDNumber* led, const QString& text) {
    // A display not made by makeLed has no stored count, so toInt() gives 0 and its current digit
    // count becomes the floor.
    const int made = led->property(MadeDigits).toInt();
    // Example: a display made with 4 digits that is shown "123456" grows to 6 digits; shown "12"
    // afterwards, it returns to 4 digits, not 2.
    const int needed = std::max(made > 0 ? made : led->digitCount(), int(text.size()));
    if (led->digitCount() != needed)
        led->setDigitCount(needed);
    led->display(text);
}

// Where two rules are equally specific, the later one wins. So [active="false"] and :disabled,
// placed after :enabled, turn a button grey, and :pressed and :checked, placed last, override
// both.
QString applicationStyleSheet() {
    return QStringLiteral(R"(
QWidget { font-size: 15px; }
QPushButton {
    min-height: 48px; padding: 4px 10px; border-radius: 6px;
    border: 1px solid #5a5a5a; background: #c8c8c8; color: #202020; font-weight: bold;
}
QPushButton:enabled { background: #33e633; color: #0b2a0b; border-color: #1c8c1c; }
QPushButton[active="false"] { background: #bdbdbd; color: #6d6d6d; border-color: #8a8a8a; }
QPushButton:disabled { background: #bdbdbd; color: #6d6d6d; border-color: #8a8a8a; }
QPushButton:pressed { background: #1fb31f; }
QPushButton:checked { background: #fff176; color: #202020; border: 2px solid #c9a800; }
QLCDNumber { background: #101010; color: #39ff39; border: 2px solid #303030; }
QLineEdit, QComboBox, QSpinBox { min-height: 36px; font-size: 17px; }
QListWidget { font-size: 18px; }
QLabel#caption { font-size: 22px; font-weight: bold; }
)");
}

} // namespace look
