// Receipt builder: any template, catalog, account and settings build a receipt. Input: eight
// bytes of settings, then the template file, a form feed, the data file, a form feed and the
// account's entries one per line (without them, every code of the catalog once).
#include "FuzzSupport.h"
#include "IniFile.h"
#include "Keys.h"
#include "ReceiptBuilder.h"
#include "Session.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8)
        return 0;
    Settings settings;
    // Whatever the settings file holds, negative and huge numbers included.
    settings.charsPerLine = int(int16_t(data[0] | data[1] << 8));
    settings.centreLines = data[2] & 1;
    for (int t = 0; t < 5; ++t)
        settings.taxes[t] = int(int8_t(data[3 + t])) * (data[2] & 2 ? 1000 : 1);
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data + 8), qsizetype(size - 8)).split('\f');
    const IniFile templ = IniFile::fromBytes(parts.value(0));
    const IniFile config = IniFile::fromBytes(parts.value(1));

    ReceiptBuilder::Input input;
    if (parts.size() > 2) {
        for (const QByteArray& line : parts[2].split('\n'))
            input.ticket.entries.append(QString::fromLatin1(line));
    } else {
        for (const QString& key : config.allKeys(keys::section::Catalog))
            input.ticket.entries.append(key.section(QLatin1Char('_'), 0, 0));
    }
    input.ticket.account = QStringLiteral("BAR");
    input.ticket.amountText = QStringLiteral("0");
    input.counterCaption = QStringLiteral("Účet č.:");
    input.now = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));

    ReceiptBuilder builder;
    const ReceiptBuilder::Result result = builder.build(templ, config, settings, input);
    const int templateLines = templ.keyCount(keys::receipt::Template);
    // One line per template line, the item lines for each ITEMS line.
    FUZZ_CHECK(result.lines.size() <= (templateLines + ReceiptBuilder::MaxBlankLines) *
                                          std::max<qsizetype>(1, input.ticket.entries.size()));
    for (const double tax : builder.taxAmounts())
        FUZZ_CHECK(tax == tax); // never NaN
    ReceiptBuilder::printable(result.lines);
    return 0;
}
