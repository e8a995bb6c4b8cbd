/*
 * Filters text down to ASCII handle characters and stops at the length limit.
 */
#include "shared/utils/handle_text.h"

namespace lanmere {

namespace {

bool isHandleCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

} // namespace

QString keepHandleCharacters(const QString &typed, int maxLength)
{
    QString kept;
    for (const QChar c : typed) {
        // Counts kept characters, not typed ones: "a-b-c" with a limit of 2 gives "ab".
        if (kept.size() == maxLength)
            break;
        if (isHandleCharacter(c))
            kept.append(c);
    }
    return kept;
}

} // namespace lanmere
