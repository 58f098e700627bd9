#pragma once
// The text receipt: the lines of the template Templates/default.tpl, one token each, expanded
// from the account on the pay screen, the catalog and the receipt settings. The tax lines
// state the tax included in the prices of this receipt's items, wherever they stand.

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

class IniFile;
struct Settings;

// What the pay screen hands to the receipt.
struct ReceiptTicket {
    QString account;
    QStringList entries; // the pay screen's account list, in order
    int ticketNumber = 1;
    QString amountText; // the amount display as it reads
};

class ReceiptBuilder {
public:
    // BREAKLINE is drawn with this character (the Windows-1250 soft hyphen 0xAD).
    static constexpr QChar SoftHyphen = QChar(0x00AD);
    static QString missingTemplateMessage() { return QStringLiteral("Template file is missing!"); }
    // Template lines past the template's own keys that a build still makes (empty).
    static constexpr int MaxBlankLines = 1000;

    struct Input {
        ReceiptTicket ticket;
        QString staffName;      // who serves, after the salutation of PERSONAL
        QString counterCaption; // "Účet č.:" in the current language
        QDateTime now;
    };
    struct Result {
        QStringList lines;
        bool templateMissing = false;
    };

    // Builds the receipt from the template file (a missing file reads as one empty line).
    Result build(const QString& templatePath, const IniFile& config, const Settings& settings,
                 const Input& input);
    Result build(const IniFile& templ, const IniFile& config, const Settings& settings,
                 const Input& input);

    // Tax included in the items of the last build, per tax rate 1..5.
    const std::array<double, 5>& taxAmounts() const { return m_tax; }
    // The tax included in the price of one item line (q units at unit price p) per tax rate:
    // price × rate / (100 + rate), rounded to 2 decimals once per line and rate. A set is
    // taxed by its components' rates, its price shared out in proportion to theirs.
    static std::array<double, 5> includedTax(const IniFile& config, const Settings& settings,
                                             const QString& code, qint64 lineAmount);

    // A receipt line as a person gets it, on screen, on paper or in a saved text: soft hyphens
    // are invisible or dropped by most fonts and Linux text printers, so each becomes '-'.
    static QString printable(const QString& line);
    static QStringList printable(const QStringList& lines);

    // Numbers in the shortest general decimal form ("38", "4.75").
    static QString number(double value);

private:
    QString expand(const QString& token, const IniFile& templ, const Settings& settings,
                   const Input& input) const;
    // The item lines, one per distinct code at its first position, with their quantities.
    static QStringList itemLines(const IniFile& config, const Settings& settings,
                                 const QStringList& entries);
    std::array<double, 5> taxes(const IniFile& config, const Settings& settings,
                                const QStringList& entries) const;

    std::array<double, 5> m_tax{};
};
