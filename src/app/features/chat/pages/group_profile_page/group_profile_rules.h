#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "core/services/api/chat.h"

namespace lanmere::group_profile {

// The group profile's bottom row.
enum class BottomAction { Join, Leave, Dissolve, None };

// What the own role in the group shows on its profile. "No chat" is neither the details'
// value nor the cached chat; then the role counts as 0.
struct RoleGate
{
    int role = 0;
    bool moreButton = false;
    // The dot on the more button, the "加入请求" row and its menu item may show (the dot then
    // still needs a pending count above 0).
    bool joinRequests = false;
    bool addMemberRow = false;
    BottomAction bottom = BottomAction::None;
    // A member row opens the member administration, else the member's profile.
    bool memberActions = false;
    // The more menu's items, in order.
    bool menuEdit = false;
    bool menuLeave = false;
    bool menuDissolve = false;

    friend bool operator==(const RoleGate &, const RoleGate &) = default;
};

// `chat`: the details' value, else the cached one. "加入群组" waits for the first answer: it
// shows only when not loading, or when a chat is cached (`chat` then is that one).
RoleGate roleGate(bool loading, const std::optional<Chat> &chat);

// The member action sheet's items.
enum class MemberAction { ViewProfile, MakeAdmin, RemoveAdmin, Mute, Unmute, Remove };

// The items for the own role on a member of `memberRole`, in order: the profile always; the
// owner changes the admin role of anyone but an owner; the owner, and an admin on a plain
// member, mutes (or lifts a mute) and removes.
QList<MemberAction> memberActions(std::int64_t ownRole, std::int64_t memberRole, bool muted);
QString memberActionLabel(MemberAction action);

// The mute durations offered, in minutes, in order; 0 is without end.
QList<int> muteDurations();
// The duration sheet's label of a duration: "10分钟", "1小时", "1天", "1周", "永久禁言".
QString muteDurationLabel(int minutes);
// The success bar's duration: "永久", else whole minutes, hours or days with their unit.
QString muteDurationText(int minutes);

// The pending count as the badge pill shows it: "99+" above 99.
QString badgeCountText(int count);
// The more menu's count: "（n）", "（99+）" from 100 on; "" below 1.
QString menuCountText(int count);

// A join request's age: "刚刚", "N分钟前", "N小时前", "N天前", from seven days on "M月D日"
// (local, without the year).
QString requestAgeText(const Timestamp &createdAt, const Timestamp &now);

} // namespace lanmere::group_profile
