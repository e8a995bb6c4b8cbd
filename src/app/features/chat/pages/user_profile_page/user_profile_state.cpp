/*
 * Supplies the fallback name; an empty name from the opener is kept.
 */
#include "features/chat/pages/user_profile_page/user_profile_state.h"

namespace lanmere {

QString UserProfileInputs::nameOrDefault() const
{
    return name.value_or(QStringLiteral("用户"));
}

} // namespace lanmere
