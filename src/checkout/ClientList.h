#pragma once
// The list of open customer accounts (orvclients.dat) as the clients screen shows it, and the
// check of a name typed for a new account.

#include <QString>
#include <QStringList>

class DataDir;

namespace clientlist {

// The names of the open accounts in file order. StoreError when orvclients.dat is missing
// or cannot be read.
QStringList load(const DataDir& dir);

// Why a typed name cannot open an account.
enum class NameProblem {
    None,
    Empty,       // nothing but blanks
    EmptyMarker, // "--", the mark of "no account selected"
    NotStorable, // a character the data files cannot hold (outside Windows-1250, or a control)
};

struct TypedName {
    QString name; // the name to open: the typed text without blanks at either end
    NameProblem problem = NameProblem::None;
    QString badCharacter; // the first character that cannot be stored (NotStorable)
    bool ok() const { return problem == NameProblem::None; }
};

// A typed name is opened without the blanks around it: orvconfig.cfg keeps no blanks at the
// ends of a section name, so "Stůl 1 " would share the entries of "Stůl 1" while
// orvclients.dat lists two accounts, and paying one would erase the other's entries.
TypedName checkTypedName(const QString& typed);

} // namespace clientlist
