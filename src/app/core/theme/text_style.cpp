/*
 * Turns a text style into a QFont and makes recoloured copies.
 */
#include "core/theme/text_style.h"

namespace lanmere {

QFont TextStyle::font() const
{
    QFont result;
    // QFont takes whole pixels only, so a size of 19.2 becomes 19.
    result.setPixelSize(qRound(size));
    result.setWeight(static_cast<QFont::Weight>(weight));
    result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return result;
}

TextStyle TextStyle::withColor(quint32 newColor) const
{
    TextStyle copy = *this;
    copy.color = newColor;
    return copy;
}

} // namespace lanmere
