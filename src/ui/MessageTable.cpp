/*
 * Maps entry names to Czech source texts. The texts are marked with QT_TRANSLATE_NOOP so
 * translation tools collect them, and text() translates them at call time under the MessageTable
 * context. The MessageTable window builds one row per entry and keeps the labels by name, and
 * retranslate() refills them through text(), so the window and the static lookups give the same
 * string. ExpressionsWindow does the same for its single expression through
 * MessageTable::accountNumber().
 */
#include "MessageTable.h"

#include "Dialogs.h"
#include "Look.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Entry {
    const char* name;
    const char* czech;
};

// Czech texts as the program has always shown them; English comes from the translations.
constexpr Entry kEntries[] = {
    {"NotEnoughItems", QT_TRANSLATE_NOOP("MessageTable", "Nedostatek zboží na skladě!")},
    {"NoClientSelected", QT_TRANSLATE_NOOP("MessageTable", "Není vybrán žádný klient! Zvolte klienta, nebo vytvořte nového.")},
    {"ZboziNeexistuje", QT_TRANSLATE_NOOP("MessageTable", "Zbozi Neexistuje")},
    {"VerzeJeAktual", QT_TRANSLATE_NOOP("MessageTable", "Nainstalovaná verze je aktuální.")},
    {"VerzeNeniAktual", QT_TRANSLATE_NOOP("MessageTable", "Nainstalovaná verze není aktuální.")},
    {"DownloaderNot", QT_TRANSLATE_NOOP("MessageTable", "Downloader nebyl nalezen!")},
    {"budikhlaska", QT_TRANSLATE_NOOP("MessageTable", "Budík: Na tento čas byl v diáři nastaveni budík!")},
    {"JePotrebaZvolitTypReportu", QT_TRANSLATE_NOOP("MessageTable", "Je potřeba zvolit typ reportu!")},
    {"vypisbylvytvoren", QT_TRANSLATE_NOOP("MessageTable", "Výpis byl vytvoren aplikací Orvana ")},
    {"page", QT_TRANSLATE_NOOP("MessageTable", "Strana")},
    {"titulekvreportu", QT_TRANSLATE_NOOP("MessageTable", "Položka:                                       Skutecne  Prodáno  Skladem        Položka:                                        Skutecne  Prodáno  Skladem   Kontrola")},
    {"reportstavu", QT_TRANSLATE_NOOP("MessageTable", "REPORT stavu skladu a prodeje")},
    {"stavskladu", QT_TRANSLATE_NOOP("MessageTable", "Stav skladu")},
    {"kategorie", QT_TRANSLATE_NOOP("MessageTable", "Kategorie")},
    {"areushure", QT_TRANSLATE_NOOP("MessageTable", "Jste si jistý?")},
    {"deletealldata", QT_TRANSLATE_NOOP("MessageTable", "Tato funkce odstraní všechna data ze systému a nastaví systém do základního (prázdného) nastaveni!")},
    {"zalohadokoncena", QT_TRANSLATE_NOOP("MessageTable", "Zálohování, nebo obnova byla dokončena.")},
    {"vadnyznak", QT_TRANSLATE_NOOP("MessageTable", "Zadaný znak není možné použít. Prosím změňte poslední znak.")},
    {"NejsouZadanyVsechnyUdaje", QT_TRANSLATE_NOOP("MessageTable", "Nejsou zadány všechny povinné údaje! Prosím zadejte všechny povinné položky.")},
    {"kasa", QT_TRANSLATE_NOOP("MessageTable", "Stav kasy")},
};

// Searches in table order and compares case-sensitively, so "notenoughitems" finds nothing and
// falls through to nullptr.
const Entry* findEntry(const QString& name) {
    for (const Entry& e : kEntries)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

} // namespace

// The labels are created empty and get their text only in the final retranslate() call, so that
// call must stay after the rows are built.
MessageTable::MessageTable(Context& context, QWidget* parent) : Screen(context, "TForm4", parent) {
    auto* layout = new QFormLayout(this);
    for (const Entry& e : kEntries) {
        auto* label = look::named(new QLabel(this), e.name);
        label->setWordWrap(true);
        // The left-hand text of each row is the entry name itself, which is never translated; only
        // the right-hand label changes language.
        layout->addRow(QLatin1String(e.name), label);
        m_labels.insert(QLatin1String(e.name), label);
    }
    auto* ok = look::named(new QPushButton(QStringLiteral("OK"), this), "OKBut");
    // OK only hides the window; the window and its labels stay in place for the next showing.
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    layout->addRow(ok);
    retranslate();
}

QString MessageTable::text(const QString& entry) {
    const Entry* e = findEntry(entry);
    // An unknown name comes back unchanged: text("Foo") gives "Foo", so a missing entry shows its
    // name instead of an empty message.
    return e ? QCoreApplication::translate("MessageTable", e->czech) : entry;
}

// The order follows kEntries, not m_labels, whose QMap keeps its keys sorted by name.
QStringList MessageTable::entries() {
    QStringList names;
    for (const Entry& e : kEntries)
        names.append(QLatin1String(e.name));
    return names;
}

// Any name works here; an unknown one is shown as its own text.
void MessageTable::show(QWidget* parent, const QString& entry) { dialogs::message(parent, text(entry)); }

// This expression is translated under the ExpressionsWindow context, not MessageTable, so its
// English must be in that context's translations.
QString MessageTable::accountNumber() { return QCoreApplication::translate("ExpressionsWindow", "Účet č.:"); }

void MessageTable::retranslate() {
    setWindowTitle(tr("Servisní okno"));
    // Each label is set on its own, so the QMap's name order does not matter.
    for (auto it = m_labels.begin(); it != m_labels.end(); ++it)
        it.value()->setText(text(it.key()));
}

ExpressionsWindow::ExpressionsWindow(Context& context, QWidget* parent)
    : Screen(context, "TForm14", parent) {
    // The window holds the label and an OK button, stacked vertically.
    auto* layout = new QVBoxLayout(this);
    m_accountNumber = look::named(new QLabel(this), "AccountNumber");
    layout->addWidget(m_accountNumber);
    auto* ok = look::named(new QPushButton(QStringLiteral("OK"), this), "OKBut");
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    layout->addWidget(ok);
    retranslate();
}

void ExpressionsWindow::retranslate() {
    setWindowTitle(tr("Přeložené výrazy"));
    // The text comes from MessageTable::accountNumber(), so receipts and this window use the same
    // string.
    m_accountNumber->setText(MessageTable::accountNumber());
}
