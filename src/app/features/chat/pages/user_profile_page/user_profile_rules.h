#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "core/services/api/message_parts.h"
#include "core/services/api/user.h"
#include "features/chat/pages/user_profile_page/user_profile_state.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere::user_profile {

// The remark may hold at most this many characters as the user sees them.
inline constexpr int kRemarkMaxLength = 30;

// The first contact row whose id or uuid is `userId`; null without one.
const ContactItem *findContact(const QList<ContactItem> &contacts, const QString &userId);

// The remark a fresh profile shows: the row's own remark, or, when it has none, the row's
// name where that differs from the user's nickname (the list then carries a name the user
// gave); absent without a row.
std::optional<QString> derivedRemark(const ContactItem *row, const std::optional<QString> &nickname);

// The remark, the nickname, the opener's name (even empty), else "用户".
QString displayName(const UserProfileState &state, const UserProfileInputs &inputs);

// The signed-in user's own profile, whether opened by uuid or by numeric id.
bool isCurrentUser(const std::optional<User> &self, const UserProfileInputs &inputs,
                   const std::optional<QString> &loadedUserId);

// "加载中...", "在线", "离线", or how long ago the user was last seen.
QString onlineStatusText(const UserProfileState &state, const Timestamp &now);

// The header's colours from top to bottom: the tier's three, the chosen background's two, or
// the user's avatar colour and the same at 80 %.
QList<QColor> backgroundGradient(const std::optional<QString> &premiumType,
                                 const std::optional<QString> &nicknameColor, const QString &userId);

// The name, the "@" handle and the bio on three lines (an empty line for an empty part).
QString shareText(const UserProfileState &state, const UserProfileInputs &inputs);

// The card a friend receives: every field present, "" for what is unknown.
ContactCardInfo contactCard(const UserProfileState &state, const UserProfileInputs &inputs);

// The private chat's name after a remark was saved: the remark, the nickname, the opener's
// name, else "用户".
QString chatNameAfterRemark(const QString &remark, const UserProfileState &state, const UserProfileInputs &inputs);

} // namespace lanmere::user_profile
