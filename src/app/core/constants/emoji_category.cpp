/*
 * Gives each emoji category its label and icon from one table indexed by the enumeration value, so
 * both must change together.
 */
#include "emoji_category.h"

#include <array>

namespace lanmere {

namespace {

struct CategoryText
{
    const char16_t *label;
    const char16_t *icon;
};

// In the enumeration's order.
constexpr std::array<CategoryText, 7> kCategories{{
    {u"笑脸", u"\U0001F602"},
    {u"动物", u"\U0001F431"},
    {u"自然", u"\U0001F308"},
    {u"美食", u"\u2615"},
    {u"活动", u"\u26BD"},
    {u"手势", u"\U0001F44D"},
    {u"爱心", u"\u2764\uFE0F"},
}};

} // namespace

QString emojiCategoryLabel(EmojiCategory category)
{
    // at() throws std::out_of_range for a value beyond the table's seven entries.
    return QString::fromUtf16(kCategories.at(std::size_t(category)).label);
}

QString emojiCategoryIcon(EmojiCategory category)
{
    return QString::fromUtf16(kCategories.at(std::size_t(category)).icon);
}

} // namespace lanmere
