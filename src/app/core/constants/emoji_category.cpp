#include "emoji_category.h"

using namespace Qt::StringLiterals;

namespace lanmere {

QString emojiCategoryLabel(EmojiCategory category)
{
    switch (category) {
    case EmojiCategory::faces: return u"笑脸"_s;
    case EmojiCategory::animals: return u"动物"_s;
    case EmojiCategory::nature: return u"自然"_s;
    case EmojiCategory::food: return u"美食"_s;
    case EmojiCategory::activities: return u"活动"_s;
    case EmojiCategory::gestures: return u"手势"_s;
    case EmojiCategory::symbols: return u"爱心"_s;
    }
    return QString();
}

QString emojiCategoryIcon(EmojiCategory category)
{
    switch (category) {
    case EmojiCategory::faces: return u"\U0001F602"_s;
    case EmojiCategory::animals: return u"\U0001F431"_s;
    case EmojiCategory::nature: return u"\U0001F308"_s;
    case EmojiCategory::food: return u"\u2615"_s;
    case EmojiCategory::activities: return u"\u26BD"_s;
    case EmojiCategory::gestures: return u"\U0001F44D"_s;
    case EmojiCategory::symbols: return u"\u2764\uFE0F"_s;
    }
    return QString();
}

} // namespace lanmere
