#pragma once

#include <QString>
#include <QtQmlIntegration>

#include "features/chat/widgets/chat_input_bar/chat_input_bar_rules.h"

namespace lanmere {

// A text field's selection: start and end of the selected range and its base, the end the
// selection was started from. Negative values stand for a field that never had a selection.
struct FieldSelection
{
    int start = -1;
    int end = -1;
    int base = -1;

    bool isValid() const { return start >= 0 && end >= 0; }
};

// One pick of the emoji panel applied to a field. "BACKSPACE" removes the user-perceived
// character before the base and nothing else (a selected range stays); any other code replaces
// the selected range, or goes to the end without a valid selection. The caret lands right
// after the change.
ComposerEdit applyEmojiCode(const QString &text, FieldSelection selection, const QString &code);

// A field's text and collapsed caret after an edit, as QML reads it.
struct FieldEdit
{
    Q_GADGET
    QML_VALUE_TYPE(fieldEdit)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int cursor MEMBER cursor)

public:
    QString text;
    int cursor = 0;
};

// applyEmojiCode as a field takes it back.
FieldEdit emojiFieldEdit(const QString &text, FieldSelection selection, const QString &code);

} // namespace lanmere
