/*
 * Loads the names of the open accounts and checks a name typed for a new one: the text is trimmed,
 * then refused when it is empty, is the "--" mark, or holds a control character or one that
 * Windows-1250 cannot encode.
 */
#include "ClientList.h"

#include "Cp1250.h"
#include "DataDir.h"
#include "LineList.h"

namespace clientlist {

QStringList load(const DataDir& dir) { return linelist::load(dir.clientsFile()); }

TypedName checkTypedName(const QString& typed) {
    TypedName result;
    result.name = typed.trimmed();
    if (result.name.isEmpty()) {
        result.problem = NameProblem::Empty;
    } else if (result.name == QLatin1String("--")) {
        result.problem = NameProblem::EmptyMarker;
    } else {
        // Walks code points rather than QChars, so a character outside the Basic Multilingual
        // Plane is tested and reported whole, never as half of a surrogate pair.
        for (const char32_t c : result.name.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            if (QChar::category(c) == QChar::Other_Control || !cp1250::canEncode(one)) {
                result.problem = NameProblem::NotStorable;
                result.badCharacter = one;
                break;
            }
        }
    }
    return result;
}

} // namespace clientlist
