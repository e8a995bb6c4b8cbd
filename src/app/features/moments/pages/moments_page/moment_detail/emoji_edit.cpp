/*
 * Applies one pick of an emoji panel to a text and works out where the caret lands. applyEmojiCode
 * makes the edit from plain values, and emojiFieldEdit only repacks its result for QML.
 */
#include "features/moments/pages/moments_page/moment_detail/emoji_edit.h"

#include <algorithm>

namespace lanmere {

namespace {

const QString kBackspace = QStringLiteral("BACKSPACE");

} // namespace

ComposerEdit applyEmojiCode(const QString &text, FieldSelection selection, const QString &code)
{
    const int length = int(text.size());
    if (code == kBackspace) {
        // The selection may be older than the text, so its base is cut to the current length.
        const int base = std::min(selection.base, length);
        if (const std::optional<ComposerEdit> edit = removeCharacterBefore(text, base))
            return *edit;
        // Nothing was removed: the text stays, and a negative end becomes caret 0.
        return {text, std::clamp(selection.end, 0, length)};
    }
    if (!selection.isValid())
        return insertAtCursor(text, length, code);
    // Start and end may come in either order. With "abcd", 3 and 1 and the code "XY", this gives
    // "aXYd" and caret 3.
    const int start = std::min({selection.start, selection.end, length});
    const int end = std::min(std::max(selection.start, selection.end), length);
    return {text.left(start) + code + text.mid(end), start + int(code.size())};
}

FieldEdit emojiFieldEdit(const QString &text, FieldSelection selection, const QString &code)
{
    const ComposerEdit edit = applyEmojiCode(text, selection, code);
    FieldEdit result;
    result.text = edit.text;
    result.cursor = edit.cursor;
    return result;
}

} // namespace lanmere
