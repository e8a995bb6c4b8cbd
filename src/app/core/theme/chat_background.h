#pragma once

#include <array>
#include <optional>

#include <QList>
#include <QString>

namespace lanmere {

// Stored under these names, in this order.
enum class ChatBackgroundType { solid, gradient, image, pattern };

QString chatBackgroundTypeName(ChatBackgroundType type);
// The type whose name equals the text exactly; nothing for any other text.
std::optional<ChatBackgroundType> chatBackgroundTypeFromName(const QString &name);

// The wallpaper behind a conversation's messages; replaced as a whole.
struct ChatBackground
{
    static constexpr int kPresetCount = 24;
    static constexpr int kDefaultPreset = 10;
    // Three colours each, drawn from the top centre to the bottom centre.
    static constexpr std::array<std::array<quint32, 3>, kPresetCount> kGradientPresets{{
        {0xFFE8D5E0, 0xFFD4C5E0, 0xFFC5D0E8}, {0xFFB8E6CF, 0xFFA8D8EA, 0xFFB8D4E3},
        {0xFFFDE2C8, 0xFFFAD0C4, 0xFFF5C4D4}, {0xFFC9D6FF, 0xFFD4C5E0, 0xFFE2B0FF},
        {0xFF667EEA, 0xFF64B5F6, 0xFFA5D6A7}, {0xFFFF9A9E, 0xFFFECFEF, 0xFFFECDD3},
        {0xFF84FAB0, 0xFF8FD3F4, 0xFFD4FC79}, {0xFFA18CD1, 0xFFFBC2EB, 0xFFD4C5E0},
        {0xFFFCE4EC, 0xFFF8BBD9, 0xFFF48FB1}, {0xFFE0F7FA, 0xFFB2EBF2, 0xFF80DEEA},
        {0xFFFFE5B4, 0xFFFFCBA4, 0xFFFFB088}, {0xFFE6E6FA, 0xFFD8BFD8, 0xFFDDA0DD},
        {0xFF2C3E50, 0xFF4CA1AF, 0xFF89CFF0}, {0xFF0F2027, 0xFF203A43, 0xFF2C5364},
        {0xFF11998E, 0xFF38EF7D, 0xFF84FAB0}, {0xFFF2994A, 0xFFF2C94C, 0xFFFFF8DC},
        {0xFFE8F5E9, 0xFFC8E6C9, 0xFFA5D6A7}, {0xFFE3F2FD, 0xFFBBDEFB, 0xFF90CAF9},
        {0xFFFFF8E1, 0xFFFFECB3, 0xFFFFE082}, {0xFFFFE4E1, 0xFFFFB6C1, 0xFFFFA07A},
        {0xFF6366F1, 0xFF818CF8, 0xFFC7D2FE}, {0xFF059669, 0xFF34D399, 0xFFA7F3D0},
        {0xFFD97706, 0xFFFBBF24, 0xFFFDE68A}, {0xFFDB2777, 0xFFF472B6, 0xFFFBCFE8},
    }};

    ChatBackgroundType type = ChatBackgroundType::gradient;
    std::optional<quint32> color;              // ARGB, of a solid wallpaper
    std::optional<QList<quint32>> gradient;    // stops from top centre to bottom centre
    std::optional<QString> imagePath;          // of an image wallpaper
    bool active = true;

    // Preset 10's gradient.
    static const ChatBackground &defaultBackground();
    // The preset's colours; an index outside the table takes the nearest end.
    static QList<quint32> presetColors(qint64 index);
    static ChatBackground solid(quint32 color);
    static ChatBackground linear(QList<quint32> stops);
    static ChatBackground image(QString path);

    friend bool operator==(const ChatBackground &, const ChatBackground &) = default;
};

} // namespace lanmere
