#pragma once

#include <QString>

namespace lanmere {

// The groups of the animated emoji, in the picker's order.
enum class EmojiCategory { faces, animals, nature, food, activities, gestures, symbols };

// The category's name as shown to the user.
QString emojiCategoryLabel(EmojiCategory category);
// The emoji that stands for the category.
QString emojiCategoryIcon(EmojiCategory category);

} // namespace lanmere
