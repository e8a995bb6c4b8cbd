#pragma once

#include <QString>

#include <optional>

#include "core/i18n/app_language.h"

namespace lanmere {

// The content area's placeholder for a rail section: a looping animation, a title and a hint.
// The texts are chosen by language code: "en" English, "zh_TW" Traditional Chinese, anything
// else (and no language at all) Simplified Chinese.
struct HomeEmptyState
{
    QString animation; // module asset path
    QString title;
    QString hint;

    // Any index outside 1..5 gives the chats placeholder.
    static HomeEmptyState of(int navIndex = 0, std::optional<AppLanguage> language = std::nullopt);
};

} // namespace lanmere
