/*
 * Turns a user's stored nickname colour string into table rows and colours, and a choice back into
 * such a string. The two ways of reading share the prefix and index helpers but settle repeats
 * differently: the display lookups stop at the first token of a kind, while readChoice lets the
 * last one win, so "bg:2,bg:5" is drawn with row 2 but reads back as 5. Table access goes through
 * clamped, which keeps a bad index inside the arrays.
 */
#include "core/theme/nickname_color.h"

#include <QStringView>

#include <algorithm>

namespace lanmere::nickname_color {

namespace {

constexpr QStringView kBackgroundPrefix = u"bg:";
constexpr QStringView kNamePrefix = u"name:";

// The index after the prefix; anything that is not a decimal integer reads as 0.
qlonglong parsedIndex(QStringView token, QStringView prefix)
{
    bool ok = false;
    // A number too large for qlonglong also fails here, so it gives row 0 and not the last row.
    const qlonglong index = token.mid(prefix.size()).toLongLong(&ok);
    return ok ? index : 0;
}

int clamped(qlonglong index, int count)
{
    // Clamping before narrowing keeps large values from wrapping: 4294967297 cut to int first
    // would be 1, but here it gives 15 for the 16 name rows.
    return int(std::clamp<qlonglong>(index, 0, count - 1));
}

std::optional<int> firstIndex(const QString &value, QStringView prefix, int count)
{
    if (value.isEmpty())
        return std::nullopt;
    for (QStringView token : QStringView(value).split(u',')) {
        if (token.startsWith(prefix))
            return clamped(parsedIndex(token, prefix), count);
    }
    return std::nullopt;
}

QList<QColor> colorsOf(const std::array<quint32, 2> &row)
{
    // The 0 is a marker, so fully transparent black cannot serve as a second colour.
    if (row[1] == 0)
        return {QColor::fromRgba(row[0])};
    return {QColor::fromRgba(row[0]), QColor::fromRgba(row[1])};
}

} // namespace

std::optional<int> backgroundIndex(const QString &value)
{
    return firstIndex(value, kBackgroundPrefix, kBackgroundCount);
}

std::optional<int> nameIndex(const QString &value)
{
    return firstIndex(value, kNamePrefix, kNameCount);
}

QList<QColor> backgroundColors(int index)
{
    return colorsOf(kBackgrounds.at(std::size_t(clamped(index, kBackgroundCount))));
}

QList<QColor> nameColors(int index)
{
    return colorsOf(kNames.at(std::size_t(clamped(index, kNameCount))));
}

QList<QColor> getNameColor(const QString &value)
{
    const std::optional<int> index = nameIndex(value);
    return index ? nameColors(*index) : QList<QColor>();
}

QList<QColor> getBackground(const QString &value)
{
    const std::optional<int> index = backgroundIndex(value);
    return index ? backgroundColors(*index) : QList<QColor>();
}

Choice readChoice(const QString &value)
{
    qlonglong background = 0;
    qlonglong name = 0;
    if (!value.isEmpty()) {
        for (QStringView token : QStringView(value).split(u',')) {
            if (token.startsWith(kBackgroundPrefix))
                background = parsedIndex(token, kBackgroundPrefix);
            else if (token.startsWith(kNamePrefix))
                name = parsedIndex(token, kNamePrefix);
        }
    }
    return {clamped(background, kBackgroundCount), clamped(name, kNameCount)};
}

QString write(const Choice &choice)
{
    // The indexes are written as given; the readers bring one outside the table back into range.
    return QStringLiteral("bg:%1,name:%2").arg(choice.background).arg(choice.name);
}

} // namespace lanmere::nickname_color
