#pragma once
// The shared look of a touch screen: large buttons, bright green when active and grey when
// not, LED displays readable at arm's length; and the naming of controls.

#include <QString>

class QAbstractButton;
class QLCDNumber;
class QWidget;

namespace look {

// Gives a control its name: objectName and accessible description both carry it, so tests
// and assistive technology find the control by the same name.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleDescription(QLatin1String(name));
    return widget;
}
void setName(QWidget* widget, const QString& name);

// Active buttons are enabled and bright green, inactive ones disabled and grey.
void setActive(QAbstractButton* button, bool active);
// Sets a caption; "--" marks a slot not in use, whose button is disabled and grey.
void setSlotCaption(QAbstractButton* button, const QString& caption);

// A segment display with the given number of digits, tall enough to read from afar.
QLCDNumber* makeLed(int digits, QWidget* parent, const char* name);
// Shows a number or a text on a display. A display made too narrow for it takes the digits
// it needs (and its own number again for a shorter one), so that it never shows a wrong
// number: QLCDNumber itself cuts a long text to its last digits and keeps the old digits for a
// number that does not fit.
void showOnLed(QLCDNumber* led, qint64 value);
void showOnLed(QLCDNumber* led, const QString& text);

// The style sheet of the whole application.
QString applicationStyleSheet();

inline constexpr const char* EmptyMarker = "--";

} // namespace look
