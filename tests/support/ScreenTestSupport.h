#pragma once
// For tests that drive screens: every message box and question is answered with OK / Yes
// (and recorded for dialogs::takeShown()), and captions start in Czech. Header only: the
// tests that include it link the screens' libraries.

#include "Dialogs.h"
#include "Translations.h"

#include "WidgetTestSupport.h"

#include <QCoreApplication>

namespace testsupport {

inline void answerDialogsInCzech() {
    dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; }, {}});
    dialogs::takeShown();
    translations::apply(QStringLiteral("Czech"));
}

inline void restoreDialogs() {
    dialogs::setResponder({});
}

// What a login of ADMIN on its default password shows: the box asking for a new password,
// which a responder without an input answer cancels (the login stands).
inline QStringList askedForAdminPassword() {
    // In the captions' language of the moment.
    return {QStringLiteral("input: ") +
            QCoreApplication::translate(
                "LoginWindow", "Heslo administrátora je stále výchozí. Zadejte nové heslo:")};
}

} // namespace testsupport
