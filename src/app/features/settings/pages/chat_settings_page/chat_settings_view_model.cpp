/*
 * Feeds the chat settings page from three followed notifiers: message settings, background and
 * bubble colours. Each of them re-emits the one changed() signal, and the getters read the current
 * state on demand, with defaults while a notifier is not there. The kSwitches table drives the
 * switches both ways: switchRows() builds the rows from it, and setSwitch() finds the flag by the
 * field name QML hands back. Writes go to the notifier, and no copy is kept here.
 */
#include "features/settings/pages/chat_settings_page/chat_settings_view_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/theme/theme_provider.h"
#include "features/settings/providers/bubble_color_provider.h"
#include "features/settings/providers/message_settings_provider.h"

namespace lanmere {

namespace {

// Ties a switch's name in QML to its texts and to the member of MessageSettings it shows. A new
// switch needs only a new row in the table, with a field name no other row uses.
struct SwitchRow
{
    const char *field;
    const char *title;    // a text id, or the fixed text itself
    const char *subtitle; // a text id; nullptr: none
    // A pointer to member: it reads the value with .* in switchRows() and tells setFlag() which
    // one to write.
    MessageSettingsNotifier::Flag flag;
    // Picks the section, and also how the title is read: false looks it up as a text id, true
    // takes it as it stands.
    bool media;
};

constexpr std::array kSwitches{
    SwitchRow{"showPreview", "message_preview", "show_message_in_notification", &MessageSettings::showPreview, false},
    SwitchRow{"showLinkPreview", "link_preview", "show_link_preview_in_message", &MessageSettings::showLinkPreview, false},
    SwitchRow{"autoDownloadImages", "自动下载图片", nullptr, &MessageSettings::autoDownloadImages, true},
    SwitchRow{"autoDownloadVideos", "自动下载视频", nullptr, &MessageSettings::autoDownloadVideos, true},
    SwitchRow{"autoPlayGif", "自动播放GIF", nullptr, &MessageSettings::autoPlayGif, true},
};

} // namespace

ChatSettingsViewModel::ChatSettingsViewModel(QObject *parent) : ViewModel(parent) {}

void ChatSettingsViewModel::attach(ProviderContainer &container)
{
    m_settings.follow(container, messageSettingsProvider, this, [this] { Q_EMIT changed(); });
    m_background.follow(container, chatBackgroundProvider, this, [this] { Q_EMIT changed(); });
    m_bubbles.follow(container, bubbleColorProvider, this, [this] { Q_EMIT changed(); });
}

QVariant ChatSettingsViewModel::texts() const
{
    return trIds({"chat_settings", "messages", "appearance", "chat_background", "custom_chat_background", "bubble_color",
                  "default", "font_size", "small", "large", "media"});
}

QVariantList ChatSettingsViewModel::switchRows(bool media) const
{
    // One copy serves the whole loop, so all rows show the same state; a default-constructed one
    // stands in until a notifier is there.
    const MessageSettings settings = m_settings.get() ? m_settings->state() : MessageSettings();
    QVariantList rows;
    for (const SwitchRow &row : kSwitches) {
        if (row.media != media)
            continue;
        // The media rows' titles are fixed texts, not ids.
        const QString title = media ? QString::fromUtf8(row.title) : trId(row.title);
        rows.append(QVariantMap{{QStringLiteral("field"), QString::fromLatin1(row.field)},
                                {QStringLiteral("title"), title},
                                {QStringLiteral("subtitle"), row.subtitle ? trId(row.subtitle) : QString()},
                                {QStringLiteral("on"), settings.*row.flag}});
    }
    return rows;
}

QVariantList ChatSettingsViewModel::messageSwitches() const
{
    return switchRows(false);
}

QVariantList ChatSettingsViewModel::mediaSwitches() const
{
    return switchRows(true);
}

QList<QColor> ChatSettingsViewModel::backgroundSwatch() const
{
    const ChatBackground background = m_background.get() ? m_background->state() : ChatBackground::defaultBackground();
    QList<QColor> colours;
    // A gradient with stops wins, then the plain colour, then the fixed swatch when the background
    // has neither. The result therefore holds at least one colour.
    if (background.gradient && !background.gradient->isEmpty()) {
        for (quint32 stop : *background.gradient)
            colours.append(QColor::fromRgba(stop));
    } else {
        colours.append(QColor::fromRgba(background.color.value_or(kNoBackgroundSwatch)));
    }
    return colours;
}

QColor ChatSettingsViewModel::incomingColor() const
{
    return QColor::fromRgba(m_bubbles.get() ? m_bubbles->state().incoming : BubbleColors::kDefaultIncoming);
}

QColor ChatSettingsViewModel::outgoingColor() const
{
    return QColor::fromRgba(m_bubbles.get() ? m_bubbles->state().outgoing : BubbleColors::kDefaultOutgoing);
}

double ChatSettingsViewModel::fontSize() const
{
    return m_settings.get() ? m_settings->state().fontSize : MessageSettings::kDefaultFontSize;
}

void ChatSettingsViewModel::setSwitch(const QString &field, bool on)
{
    for (const SwitchRow &row : kSwitches) {
        // An unknown field matches no row and changes nothing, as does a call before there is a
        // notifier.
        if (field == QLatin1String(row.field) && m_settings.get())
            m_settings->setFlag(row.flag, on);
    }
}

void ChatSettingsViewModel::setFontSize(double size)
{
    // A NaN would pass through std::clamp unchanged, since its comparisons are all false, so it is
    // turned away first.
    if (!m_settings.get() || !std::isfinite(size))
        return;
    // Clamps, then snaps to the nearest whole step counted from the minimum, not from zero. With a
    // minimum of 12 and a step of 2, for example, 15.2 lies 1.6 steps up, rounds to 2 and is
    // stored as 16; anything below 12 gives 0 steps and is stored as 12.
    const double steps = std::round((std::clamp(size, minFontSize(), maxFontSize()) - minFontSize()) / fontSizeStep());
    m_settings->setFontSize(minFontSize() + steps * fontSizeStep());
}

} // namespace lanmere
