#pragma once

#include <QString>

namespace lanmere {

// The first `max` characters of `text` as the user sees them (grapheme clusters: an emoji
// with its modifiers or a letter with its accents counts once); the text itself when shorter.
QString keepGraphemes(const QString &text, int max);
// How many characters the user sees in `text`, counted as keepGraphemes() counts them.
int countGraphemes(const QString &text);

} // namespace lanmere
