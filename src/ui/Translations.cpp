#include "Translations.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QEvent>
#include <QTranslator>
#include <memory>
#include <vector>

namespace translations {
namespace {

std::vector<std::unique_ptr<QTranslator>>& installed() {
    static std::vector<std::unique_ptr<QTranslator>> list;
    return list;
}

bool& english() {
    static bool on = false;
    return on;
}

// Qt posts the language change to every window; deliver it at once so that all captions
// have switched when the caller goes on.
void deliverNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); }

} // namespace

bool apply(const QString& language) {
    if (language == QLatin1String("English")) {
        if (english())
            return false;
        // Each folder with screens contributes one file of English captions.
        QDirIterator it(QStringLiteral(":/i18n"), {QStringLiteral("*_en.qm")}, QDir::Files);
        while (it.hasNext()) {
            auto t = std::make_unique<QTranslator>();
            if (t->load(it.next())) {
                QCoreApplication::installTranslator(t.get());
                installed().push_back(std::move(t));
            }
        }
        english() = true;
        deliverNow();
        return true;
    }
    if (language == QLatin1String("Czech")) {
        if (!english())
            return false;
        for (auto& t : installed())
            QCoreApplication::removeTranslator(t.get());
        installed().clear();
        english() = false;
        deliverNow();
        return true;
    }
    return false;
}

QString current() { return english() ? QStringLiteral("English") : QStringLiteral("Czech"); }

} // namespace translations
