#pragma once
// Switches the captions of every screen between Czech (the language the program is written
// in) and English. Every screen retranslates itself on the LanguageChange event Qt sends.

#include <QString>

namespace translations {

// "Czech" removes the English translations, "English" installs them; any other language
// leaves the captions as they are. Returns true when the captions changed language.
bool apply(const QString& language);

// The language the captions are in now: "Czech" or "English".
QString current();

} // namespace translations
