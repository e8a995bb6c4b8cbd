#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace lanmere::nickname_color {

// The "nickname_color" value of a user: comma-separated "bg:<i>" (a profile background) and
// "name:<j>" (a name colour or gradient) tokens, drawn the same way by every client.

constexpr int kBackgroundCount = 8;
constexpr int kNameCount = 16;

// First and second colour of each profile background, drawn corner to corner.
constexpr std::array<std::array<quint32, 2>, kBackgroundCount> kBackgrounds{{
    {0xFF5B9EE1, 0xFF2575BC},
    {0xFF43C6AC, 0xFF1D976C},
    {0xFFFFB347, 0xFFFF8008},
    {0xFFFF6B6B, 0xFFEE0979},
    {0xFFA18CD1, 0xFF6A3093},
    {0xFF4ECDC4, 0xFF009688},
    {0xFFFF9A9E, 0xFFFECFEF},
    {0xFF8E9AAF, 0xFF5C6B7A},
}};

// Rows 0 to 7 are single colours (second 0), rows 8 to 15 left-to-right gradients.
constexpr std::array<std::array<quint32, 2>, kNameCount> kNames{{
    {0xFF3390EC, 0},          {0xFF4FAE4E, 0},          {0xFFF5A623, 0},          {0xFFE05656, 0},
    {0xFF9B7CE0, 0},          {0xFF50B6C5, 0},          {0xFFFF7EB3, 0},          {0xFF7D8B99, 0},
    {0xFF5B9EE1, 0xFF54C7A6}, {0xFF54C7A6, 0xFFB8E986}, {0xFFF5A623, 0xFFE05656}, {0xFF9B7CE0, 0xFF50B6C5},
    {0xFF50B6C5, 0xFF5B9EE1}, {0xFFFF7EB3, 0xFFF5A623}, {0xFF5B9EE1, 0xFF9B7CE0}, {0xFFE05656, 0xFF9B7CE0},
}};

// The rows other users' values pick: the first token of the kind, matched case-sensitively
// and untrimmed; an unreadable index is 0, others are clamped to the table. Nothing when
// the value has no token of the kind.
std::optional<int> backgroundIndex(const QString &value);
std::optional<int> nameIndex(const QString &value);

// The row's colours: two for a background, one or two for a name.
QList<QColor> backgroundColors(int index);
QList<QColor> nameColors(int index);

// What a name is drawn in: empty (the reader's own colour), one colour, or a gradient.
QList<QColor> getNameColor(const QString &value);
// The two colours of the chosen profile background; empty when none is chosen.
QList<QColor> getBackground(const QString &value);

// The user's own choice as the personalization page reads it back: every token in order,
// the last of a kind winning, clamped; 0 where nothing is chosen.
struct Choice
{
    int background = 0;
    int name = 0;

    friend bool operator==(const Choice &, const Choice &) = default;
};
Choice readChoice(const QString &value);
// The value saved for a choice, e.g. "bg:3,name:12".
QString write(const Choice &choice);

} // namespace lanmere::nickname_color
