/*
 * Converts wallpaper types to and from their stored names and builds wallpaper values. Each
 * factory sets the type and the one optional field that belongs to it, leaving the others empty,
 * so equal choices compare equal.
 */
#include "core/theme/chat_background.h"

#include <algorithm>

namespace lanmere {

QString chatBackgroundTypeName(ChatBackgroundType type)
{
    switch (type) {
    case ChatBackgroundType::solid:
        return QStringLiteral("solid");
    case ChatBackgroundType::image:
        return QStringLiteral("image");
    case ChatBackgroundType::pattern:
        return QStringLiteral("pattern");
    case ChatBackgroundType::gradient:
        // Gradient leaves the switch and shares the final return, which also covers a value
        // outside the enum.
        break;
    }
    return QStringLiteral("gradient");
}

std::optional<ChatBackgroundType> chatBackgroundTypeFromName(const QString &name)
{
    // Searches by the names the function above produces, so the two directions cannot drift apart.
    // A new type must be added to this list, or its stored name will not be recognised.
    for (ChatBackgroundType type : {ChatBackgroundType::solid, ChatBackgroundType::gradient,
                                    ChatBackgroundType::image, ChatBackgroundType::pattern}) {
        if (name == chatBackgroundTypeName(type))
            return type;
    }
    return std::nullopt;
}

const ChatBackground &ChatBackground::defaultBackground()
{
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const ChatBackground value = linear(presetColors(kDefaultPreset));
    return value;
}

QList<quint32> ChatBackground::presetColors(qint64 index)
{
    // Index 30 becomes 23 and -5 becomes 0, so the array access stays in range.
    const auto &preset = kGradientPresets[std::clamp<qint64>(index, 0, kPresetCount - 1)];
    return QList<quint32>(preset.begin(), preset.end());
}

ChatBackground ChatBackground::solid(quint32 color)
{
    ChatBackground background;
    background.type = ChatBackgroundType::solid;
    background.color = color;
    return background;
}

ChatBackground ChatBackground::linear(QList<quint32> stops)
{
    ChatBackground background;
    background.type = ChatBackgroundType::gradient;
    background.gradient = std::move(stops);
    return background;
}

ChatBackground ChatBackground::image(QString path)
{
    ChatBackground background;
    background.type = ChatBackgroundType::image;
    background.imagePath = std::move(path);
    return background;
}

} // namespace lanmere
