/*
 * Runs one context menu from its opening haptic to its closed signal. Row and reaction choices
 * both end in dismiss, which sets m_closing; from then on further input returns early. The closing
 * is a chain on one timer: an open emoji panel folds first, then the menu, then a pending row and
 * closed are emitted.
 */
#include "features/chat/widgets/message_context_menu/message_context_menu_state.h"

#include <QVariantMap>

#include "core/constants/emoji_animations.h"
#include "core/services/notification_sound_service/global_haptics.h"

namespace lanmere {

namespace {

struct QuickReaction
{
    const char16_t *emoji;
    const char16_t *name;
    const char *file;
};

// The heart is two code points, U+2764 and U+FE0F, so a comparison with the emitted emoji has to
// include both.
constexpr QuickReaction kQuickReactions[] = {
    {u"\U0001F44D", u"点赞", "thumbs_up.json"}, {u"\u2764\uFE0F", u"红心", "heart.json"},
    {u"\U0001F602", u"笑哭", "joy.json"},       {u"\U0001F62E", u"惊讶", "surprised.json"},
    {u"\U0001F622", u"难过", "crying.json"},    {u"\U0001F64F", u"祈祷", "pray.json"},
};

} // namespace

MessageContextMenuState::MessageContextMenuState(QList<MessageMenuRow> rows, QPointF corner,
                                                 ProviderContainer *container, Scheduler &scheduler,
                                                 QObject *parent)
    : QObject(parent), m_rows(std::move(rows)), m_corner(corner), m_container(container), m_timer(scheduler)
{
    GlobalHaptics::medium(m_container);
}

MessageContextMenuState::~MessageContextMenuState() = default;

QVariantList MessageContextMenuState::reactions()
{
    QVariantList list;
    for (const QuickReaction &reaction : kQuickReactions) {
        // fromUtf16 gets no length and reads up to the terminator, so the table may hold only
        // null-terminated strings.
        list.append(QVariantMap{{QStringLiteral("emoji"), QString::fromUtf16(reaction.emoji)},
                                {QStringLiteral("name"), QString::fromUtf16(reaction.name)},
                                {QStringLiteral("asset"), EmojiAnimations::getPath(QLatin1String(reaction.file))}});
    }
    return list;
}

void MessageContextMenuState::chooseRow(const QString &action)
{
    if (m_closing)
        return;
    const bool known = std::any_of(m_rows.cbegin(), m_rows.cend(),
                                   [&action](const MessageMenuRow &row) { return row.action == action; });
    if (!known)
        return;
    GlobalHaptics::selection(m_container);
    // Held until closeMenu's timer ends. If it is still empty there, the menu was dismissed or a
    // reaction was chosen, and no row is reported.
    m_pendingRow = action;
    dismiss();
}

void MessageContextMenuState::chooseReaction(const QString &emoji)
{
    if (m_closing)
        return;
    GlobalHaptics::selection(m_container);
    Q_EMIT reactionChosen(emoji);
    dismiss();
}

void MessageContextMenuState::toggleEmojiPanel()
{
    if (m_closing)
        return;
    GlobalHaptics::selection(m_container);
    m_emojiPanelOpen = !m_emojiPanelOpen;
    Q_EMIT emojiPanelOpenChanged();
}

void MessageContextMenuState::dismiss()
{
    if (m_closing)
        return;
    // Set before the closing signals go out, so a handler that calls dismiss again cannot start a
    // second closing.
    m_closing = true;
    if (!m_emojiPanelOpen) {
        closeMenu();
        return;
    }
    // The panel's own animation runs back first.
    m_emojiPanelOpen = false;
    Q_EMIT emojiPanelOpenChanged();
    // With the panel open, closed comes 300 + 250 = 550 ms after this call; without it, after 250
    // ms.
    m_timer.start(kPanelDuration, [this] { closeMenu(); });
}

void MessageContextMenuState::closeMenu()
{
    m_shown = false;
    Q_EMIT shownChanged();
    // This can run inside m_timer's own callback, so the timer must accept being started again
    // from there.
    m_timer.start(kOpenDuration, [this] {
        if (!m_pendingRow.isEmpty())
            Q_EMIT rowChosen(m_pendingRow);
        Q_EMIT closed();
    });
}

} // namespace lanmere
