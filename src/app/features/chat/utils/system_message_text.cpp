/*
 * Turns a system message's JSON body into the sentence shown to the user. The entry point parses
 * the content and reads its "type", then resolve picks the sentence for that kind and takes names,
 * ids and titles through Body, which supplies the defaults. Whatever cannot be resolved falls back
 * to the raw content, so a message is never dropped.
 */
#include "system_message_text.h"

#include <boost/json/value.hpp>

#include "core/utils/json/json_fields.h"
#include "core/utils/json/json_parse.h"

namespace lanmere {

namespace {

constexpr qsizetype kMeetingTitleLimit = 18;

// Reads the values of a system message body as texts, each with its default.
class Body
{
public:
    explicit Body(const boost::json::object &object) : m_fields(object) {}

    // The fallback stands in only when the field yields no value; an empty text that is present
    // stays empty.
    QString text(std::string_view key, const QString &fallback = QString()) const
    {
        const std::optional<std::string> value = m_fields.optionalTextForm(key);
        return value ? QString::fromStdString(*value) : fallback;
    }
    QString name(std::string_view key) const { return text(key, QStringLiteral("对方")); }

    QString meetingKind() const
    {
        // Only "voice" makes a voice meeting; a missing or unknown type reads as video.
        return text("meeting_type", QStringLiteral("video")) == QLatin1String("voice") ? QStringLiteral("语音群会议")
                                                                                         : QStringLiteral("视频群会议");
    }
    // Defined further down, after the shortening function it needs.
    QString meetingTitle() const;

private:
    json::JsonFields m_fields;
};

// Titles longer than 18 UTF-16 code units are cut to 18 and followed by "..."; the cut
// never splits a surrogate pair, so an emoji there is dropped whole.
QString shortenMeetingTitle(const QString &title)
{
    const QString trimmed = title.trimmed();
    if (trimmed.size() <= kMeetingTitleLimit)
        return trimmed;
    qsizetype cut = kMeetingTitleLimit;
    // With 17 plain characters followed by an emoji, index 17 holds the emoji's first half, so the
    // cut moves from 18 to 17.
    if (trimmed.at(cut - 1).isHighSurrogate())
        --cut;
    return trimmed.left(cut) + QStringLiteral("...");
}

QString Body::meetingTitle() const
{
    // A missing title comes out empty, which the callers take as having no title to append.
    return shortenMeetingTitle(text("title").trimmed());
}

QString withTitle(const QString &text, const QString &title)
{
    return title.isEmpty() ? text : text + QStringLiteral("：") + title;
}

bool isMe(const std::optional<QString> &myUserId, const QString &userId)
{
    // Absent ids are read from the body as empty texts, so an empty user id must not match, or a
    // message without ids would seem to be about the user.
    return myUserId && !myUserId->isEmpty() && *myUserId == userId;
}

// Gives nothing for an unknown kind, which the caller turns into the raw content. Kinds are
// compared exactly, case included.
std::optional<QString> resolve(const QString &kind, const Body &body, const std::optional<QString> &myUserId)
{
    if (kind == QLatin1String("red_packet_claimed"))
        return body.name("claimer_name") + QStringLiteral(" 领取了红包");
    if (kind == QLatin1String("transfer_accepted"))
        return body.name("receiver_name") + QStringLiteral(" 已收款");
    if (kind == QLatin1String("contact_added_system_message")) {
        const QString adder = body.name("adder_name");
        const QString target = body.name("target_name");
        // The adder is tested first, so if both ids are the user's, the sentence is the adder's.
        if (isMe(myUserId, body.text("adder_id")))
            return QStringLiteral("您刚刚把") + target + QStringLiteral("添加到通讯录，现在可以开始聊天了");
        if (isMe(myUserId, body.text("target_id")))
            return adder + QStringLiteral("刚刚把您添加到通讯录，现在可以开始聊天了");
        return adder + QStringLiteral("刚刚把") + target + QStringLiteral("添加到通讯录，现在可以开始聊天了");
    }
    if (kind == QLatin1String("meeting_started")) {
        // The user's own meeting is worded as "您" and needs no host name; otherwise a missing name
        // becomes "对方".
        const QString lead = isMe(myUserId, body.text("host_user_id")) ? QStringLiteral("您发起了")
                                                                        : body.name("host_name") + QStringLiteral("发起了");
        return withTitle(lead + body.meetingKind(), body.meetingTitle());
    }
    if (kind == QLatin1String("meeting_invite"))
        return withTitle(body.name("inviter_name") + QStringLiteral(" 邀请您加入") + body.meetingKind(), body.meetingTitle());
    if (kind == QLatin1String("meeting_ended")) {
        const QString ended = body.meetingKind() + QStringLiteral("已结束");
        const QString title = body.meetingTitle();
        // A title takes precedence: the end reason is looked at only when there is none.
        if (!title.isEmpty())
            return withTitle(ended, title);
        const QString reason = body.text("end_reason").trimmed();
        // "host_end" adds nothing to the sentence; another reason is shown as it came, in
        // brackets.
        if (!reason.isEmpty() && reason != QLatin1String("host_end"))
            return ended + QStringLiteral("（") + reason + QStringLiteral("）");
        return ended;
    }
    if (kind == QLatin1String("meeting_title_updated")) {
        const QString title = body.meetingTitle();
        const QString updated = body.name("operator_name") + QStringLiteral(" 更新了群会议名称");
        return title.isEmpty() ? updated : updated + QStringLiteral("：") + title;
    }
    return std::nullopt;
}

} // namespace

QString resolveSystemMessageText(const QString &content, const std::optional<QString> &myUserId)
{
    if (content.isEmpty())
        return QStringLiteral("[系统消息]");
    const std::optional<boost::json::value> parsed = json::parseText(content);
    if (!parsed || !parsed->is_object())
        return content;
    // A missing or null "type" goes on as an empty kind, which matches nothing in resolve; a type
    // of another JSON kind, such as a number, returns the content at once.
    const boost::json::value *kind = parsed->get_object().if_contains("type");
    if (kind && !kind->is_null() && !kind->is_string())
        return content;
    const QString kindText = kind && kind->is_string() ? QString::fromStdString(std::string(kind->get_string())) : QString();
    return resolve(kindText, Body(parsed->get_object()), myUserId).value_or(content);
}

} // namespace lanmere
