#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>

#include "core/services/api/chat_type.h"

namespace lanmere {

// One choice of the attachment sheet: what it runs (`value`), its label, its icon, the picture
// used instead of the icon when there is one, and the colour of its circle.
struct AttachmentOption
{
    QString value;
    QString label;
    QString glyph;
    QString imageAsset;
    QColor color;

    friend bool operator==(const AttachmentOption &, const AttachmentOption &) = default;

    // The sheet's choices for a chat of this type, in their order.
    static QList<AttachmentOption> optionsFor(ChatType chatType);
    // The camera sheet's two choices, "photo" and "video".
    static QList<AttachmentOption> captureOptions();
    static QVariantList toVariantList(const QList<AttachmentOption> &options);
};

} // namespace lanmere
