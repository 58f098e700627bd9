#pragma once
// Every section and key name of the data files is spelled here and nowhere else.
// Numbers are glued to the literal parts without separators or padding (Item7Name,
// Account3_Item12); per-item keys are the product code, '_' and a suffix.

#include <QString>

namespace keys {

inline QString num(int n) {
    return QString::number(n);
}

// ---- orvconfig.cfg ----------------------------------------------------------------------
namespace section {
inline const QString Global = QStringLiteral("Global");
inline const QString Catalog = QStringLiteral("Catalog");
inline const QString SpecialItems = QStringLiteral("SpecialItems");
inline const QString Presents = QStringLiteral("Presents");
inline const QString EMail = QStringLiteral("E-Mail");
inline QString category(int k) {
    return QStringLiteral("Category") + num(k);
}
inline QString client(const QString& name) {
    return QStringLiteral("Client_") + name;
}
// [Day<n>] of orvconfig.cfg (sold quantities) and of orvsold.dat (journal).
inline QString day(int n) {
    return QStringLiteral("Day") + num(n);
}
} // namespace section

namespace global {
inline const QString Lng = QStringLiteral("Lng");
inline const QString Days = QStringLiteral("Days");
inline const QString Categories = QStringLiteral("Categories");
inline const QString TaxName = QStringLiteral("TaxName");
inline const QString CurrencyName = QStringLiteral("CurrencyName");
inline const QString UseSpeech = QStringLiteral("UseSpeech");
inline const QString CheckNew = QStringLiteral("CheckNew");
inline const QString AutoBackup = QStringLiteral("AutoBackup");
inline const QString AutoEncoding = QStringLiteral("AutoEncoding");
inline const QString EncodeTest = QStringLiteral("EncodeTest");
inline const QString LastTemplate = QStringLiteral("LastTemplate");
// The receipt print settings of the settings screen.
inline const QString PrintCentre = QStringLiteral("PrintCentre");
inline const QString PrintStaffLabel = QStringLiteral("PrintStaffLabel");
inline const QString PrintLineLength = QStringLiteral("PrintLineLength");
inline const QString PrintStamp = QStringLiteral("PrintStamp");
inline QString katName(int k) {
    return QStringLiteral("Kat") + num(k) + QStringLiteral("Name");
}
inline QString host(int n) {
    return QStringLiteral("Host") + num(n);
}
inline QString tax(int i) {
    return QStringLiteral("Tax") + num(i);
}
inline QString storeName(int n) {
    return QStringLiteral("Store") + num(n) + QStringLiteral("_Name");
}
inline QString storeItemName(int n) {
    return QStringLiteral("Store") + num(n) + QStringLiteral("_ItemName");
}
inline QString storeCount(int n) {
    return QStringLiteral("Store") + num(n) + QStringLiteral("_Count");
}
} // namespace global

// [Catalog] keys of one product code.
namespace catalog {
inline QString key(const QString& code, const char* suffix) {
    return code + QLatin1Char('_') + QLatin1String(suffix);
}
inline QString name(const QString& c) {
    return key(c, "Name");
}
inline QString speech(const QString& c) {
    return key(c, "Speech");
}
inline QString count(const QString& c) {
    return key(c, "Count");
}
// The stock count is rewritten under this spelling; keys match without regard to case.
inline QString countLower(const QString& c) {
    return key(c, "count");
}
inline QString price(const QString& c) {
    return key(c, "Price");
}
inline QString purchase(const QString& c) {
    return key(c, "Purchase");
}
inline QString tax(const QString& c) {
    return key(c, "Tax");
}
inline QString unit(const QString& c) {
    return key(c, "Unit");
}
inline QString isSpecial(const QString& c) {
    return key(c, "IsSpecial");
}
inline QString hardPrice(const QString& c) {
    return key(c, "HardPrice");
}
inline QString countPrice(const QString& c) {
    return key(c, "CountPrice");
}
inline QString printBon(const QString& c) {
    return key(c, "PrintBon");
}
inline QString isHidden(const QString& c) {
    return key(c, "IsHidden");
}
inline QString units(const QString& c) {
    return key(c, "Units");
}
// [Day<n>] sold quantity.
inline QString sell(const QString& c) {
    return key(c, "Sell");
}
} // namespace catalog

// [SpecialItems] components of a special item.
namespace special {
inline QString items(const QString& code) {
    return code + QStringLiteral("_Items");
}
inline QString item(const QString& code, int j) {
    return code + QStringLiteral("_Item") + num(j);
}
} // namespace special

// [Category<k>] slots and [Client_<name>] entries.
inline const QString Items = QStringLiteral("Items");
inline QString categorySlot(int i) {
    return QStringLiteral("Item") + num(i) + QStringLiteral("Name");
}
inline QString entry(int i) {
    return QStringLiteral("Item") + num(i);
}
inline const QString Accounts = QStringLiteral("Accounts");

inline QString present(int n) {
    return QStringLiteral("Present") + num(n);
}

namespace email {
inline const QString From = QStringLiteral("From");
inline const QString To = QStringLiteral("To");
inline const QString ReplyTo = QStringLiteral("ReplyTo");
inline const QString Smtp = QStringLiteral("SMTP");
inline const QString SmtpPort = QStringLiteral("SMTPPort");
inline const QString SmtpUser = QStringLiteral("SMTPUser");
inline const QString SmtpPassword = QStringLiteral("SMTPPassword");
inline const QString Recv = QStringLiteral("Recv");
inline const QString MsgBons = QStringLiteral("MSGBons");
inline const QString MsgCheckOuts = QStringLiteral("MSGCheckOuts");
inline const QString MsgReports = QStringLiteral("MSGReports");
} // namespace email

// Counted values of the detailed closing of business day n.
namespace fullreport {
inline QString day(int n) {
    return QStringLiteral("FullReport_day") + num(n);
}
inline QString data(int n, const QString& code) {
    return day(n) + QStringLiteral("_data_") + code;
}
inline QString productCode(int i) {
    return QStringLiteral("ProductCode") + num(i);
}
inline const QString RealyCount = QStringLiteral("RealyCount");
inline const QString Count = QStringLiteral("Count");
inline const QString Sell = QStringLiteral("Sell");
inline const QString RealMoney = QStringLiteral("RealMoney");
inline const QString Money = QStringLiteral("Money");
} // namespace fullreport

// ---- orvsold.dat (sales journal), section [Day<n>] -----------------------------------------
namespace journal {
inline const QString DateTimeStart = QStringLiteral("DateTimeStart");
inline const QString DateTimeLast = QStringLiteral("DateTimeLast");
inline QString account(int a, const char* suffix) {
    return QStringLiteral("Account") + num(a) + QLatin1Char('_') + QLatin1String(suffix);
}
inline QString client(int a) {
    return account(a, "Client");
}
inline QString dateTime(int a) {
    return account(a, "DateTime");
}
inline QString items(int a) {
    return account(a, "Items");
}
inline QString item(int a, int k) {
    return account(a, "Item") + num(k);
}
// The amount paid for account a, written after its item lines; journal days written before
// it existed do not have it.
inline QString total(int a) {
    return account(a, "Total");
}
} // namespace journal

// A payment under way marks [Client_<name>] with the journal day and account number it is
// recorded as, so that paying again after an interruption does not record it twice.
namespace payment {
inline const QString PaidDay = QStringLiteral("PaidDay");
inline const QString PaidAccount = QStringLiteral("PaidAccount");
} // namespace payment

// ---- Templates/default.tpl (receipt template) ---------------------------------------------
namespace receipt {
// [Global] Lines, Title, Text<i>; [Template] Line<i>.
inline const QString Template = QStringLiteral("Template");
inline const QString Lines = QStringLiteral("Lines");
inline const QString Title = QStringLiteral("Title");
inline QString line(int i) {
    return QStringLiteral("Line") + num(i);
}
inline QString text(int i) {
    return QStringLiteral("Text") + num(i);
}
} // namespace receipt

// ---- report.dat (snapshot of the last detailed closing report) -----------------------------
namespace report {
inline const QString ReportData = QStringLiteral("ReportData");
inline QString itemName(int r) {
    return QStringLiteral("Item") + num(r) + QStringLiteral("Name");
}
inline QString itemStored(int r) {
    return QStringLiteral("Item") + num(r) + QStringLiteral("Stored");
}
inline QString itemSell(int r) {
    return QStringLiteral("Item") + num(r) + QStringLiteral("Sell");
}
inline QString itemRealyCount(int r) {
    return QStringLiteral("Item") + num(r) + QStringLiteral("RealyCount");
}
} // namespace report

// ---- Timers.dat (timer tariffs), section [Global] -----------------------------------------
namespace timers {
inline QString itemName(int i) {
    return QStringLiteral("Item") + num(i) + QStringLiteral("Name");
}
inline QString itemPrice(int i) {
    return QStringLiteral("Item") + num(i) + QStringLiteral("Price");
}
inline QString itemTime(int i) {
    return QStringLiteral("Item") + num(i) + QStringLiteral("Time");
}
} // namespace timers

// ---- security.dat ----------------------------------------------------------------------------
namespace security {
inline const QString AdminSettings = QStringLiteral("AdminSettings");
inline const QString Users = QStringLiteral("Users");
inline const QString Password = QStringLiteral("Password");
inline QString user(int i) {
    return QStringLiteral("User") + num(i);
}
} // namespace security

// ---- diary.dat (the diary's hour lines), one section per date as datetext::date writes it ----
namespace diary {
inline QString hour(int h) {
    return QStringLiteral("Hour") + num(h);
}
} // namespace diary

} // namespace keys
