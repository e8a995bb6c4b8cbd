/*
 * Works out what a role may see and do on a group's profile, and words the labels that go with it.
 * roleGate turns the chat into display flags, and its role is then what memberActions weighs
 * against a member's role. The text functions build on each other: the menu count wraps the badge
 * count, and the mute label falls back to the plain duration text. No state is kept between calls.
 */
#include "features/chat/pages/group_profile_page/group_profile_rules.h"

#include "shared/utils/relative_age.h"

namespace lanmere::group_profile {

namespace {

// Roles are compared by size, so their order matters: 0 is outside the group, 1 a plain member.
constexpr std::int64_t kAdmin = 2;
constexpr std::int64_t kOwner = 3;
constexpr int kBadgeCap = 99;

} // namespace

RoleGate roleGate(bool loading, const std::optional<Chat> &chat)
{
    RoleGate gate;
    gate.role = chat ? int(chat->myRole) : 0;
    if (gate.role <= 0) {
        gate.role = 0;
        // Without a chat, loading gives None and a finished load gives Join. A chat with role 0
        // gives Join even while loading.
        gate.bottom = !loading || chat ? BottomAction::Join : BottomAction::None;
        return gate;
    }
    const bool admin = gate.role >= kAdmin;
    gate.moreButton = true;
    gate.addMemberRow = admin;
    // chat holds a value here, since a role above 0 can only have come from it.
    gate.joinRequests = admin && chat->joinApproval;
    gate.memberActions = admin;
    gate.menuEdit = admin;
    gate.menuLeave = gate.role < kOwner;
    gate.menuDissolve = gate.role >= kOwner;
    gate.bottom = gate.role >= kOwner ? BottomAction::Dissolve : BottomAction::Leave;
    return gate;
}

QList<MemberAction> memberActions(std::int64_t ownRole, std::int64_t memberRole, bool muted)
{
    QList<MemberAction> items{MemberAction::ViewProfile};
    // An owner looking at an admin gets ViewProfile, RemoveAdmin, Mute, Remove; an admin looking
    // at another admin gets ViewProfile alone.
    if (ownRole == kOwner && memberRole != kOwner)
        items.append(memberRole == kAdmin ? MemberAction::RemoveAdmin : MemberAction::MakeAdmin);
    // Never on the owner: the owner's own row offers the profile only.
    if ((ownRole == kOwner && memberRole != kOwner) || (ownRole == kAdmin && memberRole < kAdmin)) {
        items.append(muted ? MemberAction::Unmute : MemberAction::Mute);
        items.append(MemberAction::Remove);
    }
    return items;
}

QString memberActionLabel(MemberAction action)
{
    switch (action) {
    case MemberAction::ViewProfile:
        return QStringLiteral("查看资料");
    case MemberAction::MakeAdmin:
        return QStringLiteral("设为管理员");
    case MemberAction::RemoveAdmin:
        return QStringLiteral("取消管理员");
    case MemberAction::Mute:
        return QStringLiteral("禁言");
    case MemberAction::Unmute:
        return QStringLiteral("解除禁言");
    case MemberAction::Remove:
        return QStringLiteral("移出群组");
    }
    return {};
}

QList<int> muteDurations()
{
    return {10, 60, 1440, 10080, 0};
}

QString muteDurationLabel(int minutes)
{
    switch (minutes) {
    case 0:
        return QStringLiteral("永久禁言");
    // Needs its own case, because muteDurationText would turn 10080 into "7天".
    case 10080:
        return QStringLiteral("1周");
    default:
        return muteDurationText(minutes);
    }
}

QString muteDurationText(int minutes)
{
    if (minutes == 0)
        return QStringLiteral("永久");
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("分钟");
    // Division drops the remainder: 90 minutes reads "1小时".
    if (minutes < 1440)
        return QString::number(minutes / 60) + QStringLiteral("小时");
    return QString::number(minutes / 1440) + QStringLiteral("天");
}

QString badgeCountText(int count)
{
    return count > kBadgeCap ? QStringLiteral("99+") : QString::number(count);
}

QString menuCountText(int count)
{
    if (count < 1)
        return {};
    return QStringLiteral("（") + badgeCountText(count) + QStringLiteral("）");
}

QString requestAgeText(const Timestamp &createdAt, const Timestamp &now)
{
    // The calendar date is used only when recentAgeText returns nothing.
    if (std::optional<QString> recent = recentAgeText(createdAt, now))
        return *recent;
    const CivilTime local = createdAt.toLocal();
    return QString::number(local.month) + QStringLiteral("月") + QString::number(local.day) + QStringLiteral("日");
}

} // namespace lanmere::group_profile
