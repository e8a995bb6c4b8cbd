/*
 * Refuses a pick that is empty, equals the backspace marker exactly, or starts with the local
 * custom emoji prefix.
 */
#include "features/settings/pages/settings_page/emoji_status_code.h"

namespace lanmere::emoji_status {

namespace {

const QString kBackspace = QStringLiteral("BACKSPACE");
const QString kLocalCustomEmoji = QStringLiteral("__custom_emoji__:");

} // namespace

bool isStatusCode(const QString &code)
{
    return !code.isEmpty() && code != kBackspace && !code.startsWith(kLocalCustomEmoji);
}

} // namespace lanmere::emoji_status
