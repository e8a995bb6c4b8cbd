/*
 * Reads a call record's text to decide whether the call was missed, and picks the card's line,
 * icon and colour from that. Status words are tested first, then a duration at the end; a text
 * with neither is shown as written and counts as answered.
 */
#include "features/chat/widgets/message_bubble/call_bubble.h"

#include <QRegularExpression>

namespace lanmere {

namespace {

// A text without this word counts as a voice call.
bool isVideo(const QString &content)
{
    return content.contains(QStringLiteral("视频"));
}

} // namespace

CallBubble::Parsed CallBubble::parseCallContent(const QString &content, bool isOutgoing)
{
    // "未接" also covers "未接通" and "未接听".
    for (const char16_t *word : {u"已取消", u"对方忙", u"未接", u"拒绝", u"无应答"}) {
        if (content.contains(QStringView(word)))
            return {content, true};
    }
    // Compiled once and anchored at the end, so digits earlier in the text are not taken for the
    // duration.
    static const QRegularExpression duration(QStringLiteral("(\\d+):(\\d+)$"));
    const QRegularExpressionMatch match = duration.match(content);
    if (match.hasMatch()) {
        // A number too long to read counts as 0, like the original's failed parse.
        bool minutesRead = false;
        bool secondsRead = false;
        const qlonglong minutes = match.capturedView(1).toLongLong(&minutesRead);
        const qlonglong seconds = match.capturedView(2).toLongLong(&secondsRead);
        // Both are non-negative, so minutes × 60 + seconds is 0 exactly when both are.
        if ((minutesRead ? minutes : 0) == 0 && (secondsRead ? seconds : 0) == 0) {
            // The line is rebuilt from the call's kind: "语音通话 00:00" becomes "语音通话 未接通" for the
            // caller, while a text ending in "01:05" stays as it is.
            const QString kind = isVideo(content) ? QStringLiteral("视频通话") : QStringLiteral("语音通话");
            return {kind + (isOutgoing ? QStringLiteral(" 未接通") : QStringLiteral(" 未接听")), true};
        }
    }
    return {content, false};
}

CallBubble CallBubble::of(const QString &content, bool isOutgoing)
{
    const Parsed parsed = parseCallContent(content, isOutgoing);
    CallBubble call;
    call.text = parsed.text;
    call.missed = parsed.missed;
    call.video = isVideo(content);
    if (call.video)
        call.glyph = call.missed ? QStringLiteral("videocam_off") : QStringLiteral("videocam");
    else
        call.glyph = call.missed ? QStringLiteral("call_missed") : QStringLiteral("call");
    call.iconColor = QColor::fromRgba(call.missed ? kMissedColor : kNormalColor);
    return call;
}

} // namespace lanmere
