#pragma once
// The message table: fixed message texts by entry name, shown in the current UI language.
// The hidden window (TForm4, "Servisní okno") lists them; code asks for them by name.

#include "Screen.h"

#include <QMap>

class QLabel;

class MessageTable : public Screen {
    Q_OBJECT
public:
    explicit MessageTable(Context& context, QWidget* parent = nullptr);

    // The text of an entry ("NotEnoughItems") in the current language; the entry name itself
    // when there is no such entry.
    static QString text(const QString& entry);
    // All entry names, in table order.
    static QStringList entries();
    // Shows the entry in a plain message box.
    static void show(QWidget* parent, const QString& entry);

    // The expression "Účet č.:" of the translated-expressions window (receipts).
    static QString accountNumber();

protected:
    void retranslate() override;

private:
    QMap<QString, QLabel*> m_labels;
};

// The translated-expressions window (TForm14): one expression, "Účet č.:".
class ExpressionsWindow : public Screen {
    Q_OBJECT
public:
    explicit ExpressionsWindow(Context& context, QWidget* parent = nullptr);

protected:
    void retranslate() override;

private:
    QLabel* m_accountNumber;
};
