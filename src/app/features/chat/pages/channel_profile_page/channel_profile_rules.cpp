/*
 * Decides, from plain values and without any state of its own, what a channel profile may show and
 * share. The view model passes in the details it holds and reads back the gate, the count text,
 * the share text and the report ids.
 */
#include "features/chat/pages/channel_profile_page/channel_profile_rules.h"

#include <QHash>

namespace lanmere::channel_profile {

namespace {

// Roles are compared by size, so a higher number keeps the rights of a lower one: from 2 the admin
// section, from 3 disbanding in place of leaving.
constexpr std::int64_t kAdmin = 2;
constexpr std::int64_t kOwner = 3;
constexpr std::int64_t kTenThousand = 10000;

bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

RoleGate roleGate(Details details, const std::optional<Chat> &chat)
{
    RoleGate gate;
    // The untouched gate has everything off, so a page still loading does not offer subscribing to
    // someone who already has a role.
    if (details != Details::Answered)
        return gate;
    // A missing chat and a negative role both become 0. Past the next check the role is above 0,
    // which proves chat is set and lets joinApproval be read without a test.
    gate.role = chat && chat->myRole > 0 ? int(chat->myRole) : 0;
    if (gate.role == 0) {
        gate.subscribeSection = true;
        return gate;
    }
    gate.moreButton = true;
    gate.adminSection = gate.role >= kAdmin;
    gate.joinRequests = gate.adminSection && chat->joinApproval;
    gate.menuLeave = gate.role < kOwner;
    gate.menuDisband = gate.role >= kOwner;
    return gate;
}

// 9999 stays "9999", 10000 gives "1.0万" and 12345 gives "1.2万".
QString formatSubscriberCount(std::int64_t count)
{
    if (count < kTenThousand)
        return QString::number(count);
    return QString::number(double(count) / double(kTenThousand), 'f', 1) + QStringLiteral("万");
}

std::optional<QString> shareText(const std::optional<Chat> &chat, const QString &linkPrefix)
{
    if (!chat)
        return std::nullopt;
    // The two are joined as they are, so the prefix must bring its own separator.
    if (hasText(chat->username) && !linkPrefix.isEmpty())
        return linkPrefix + *chat->username;
    if (hasText(chat->inviteLink))
        return *chat->inviteLink;
    return std::nullopt;
}

QStringList reportReasons()
{
    return {QStringLiteral("垃圾信息"), QStringLiteral("虚假信息"), QStringLiteral("暴力内容"),
            QStringLiteral("色情内容"), QStringLiteral("其他")};
}

QString reportReasonId(const QString &label)
{
    // Keys must match the labels of reportReasons() exactly. "其他" has no entry and takes the
    // "other" default, as would a label added there but not here.
    static const QHash<QString, QString> ids{{QStringLiteral("垃圾信息"), QStringLiteral("spam")},
                                             {QStringLiteral("虚假信息"), QStringLiteral("fake")},
                                             {QStringLiteral("暴力内容"), QStringLiteral("violence")},
                                             {QStringLiteral("色情内容"), QStringLiteral("porn")}};
    return ids.value(label, QStringLiteral("other"));
}

} // namespace lanmere::channel_profile
