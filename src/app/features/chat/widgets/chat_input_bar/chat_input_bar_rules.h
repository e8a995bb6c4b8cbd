#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace lanmere {

// A composer text with a collapsed cursor.
struct ComposerEdit
{
    QString text;
    int cursor = 0;

    friend bool operator==(const ComposerEdit &, const ComposerEdit &) = default;
};

// The emoji panel's backspace: the user-perceived character before `cursor` goes whole
// (families, flags, also a flag right after another emoji) and the cursor lands where it
// began. None with an empty text or a cursor at or before the start or past the end.
std::optional<ComposerEdit> removeCharacterBefore(const QString &text, int cursor);

// `insertion` put at `cursor` (the end when the cursor lies outside the text), the cursor
// right after it.
ComposerEdit insertAtCursor(const QString &text, int cursor, const QString &insertion);

// The emoji popup's panel, placed from the emoji button as it was when the popup opened.
struct EmojiPopupGeometry
{
    static constexpr qreal kWidth = 380;
    static constexpr qreal kHeight = 360;
    static constexpr qreal kMargin = 10;

    qreal left = 0;
    qreal bottom = 0; // from the window's bottom edge

    // In the window's coordinates: the button's top-left point and width, the window's size.
    static EmojiPopupGeometry from(QPointF button, qreal buttonWidth, QSizeF window);
};

} // namespace lanmere
