#include "features/chat/pages/channel_page/official_announcement_view_model.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

#include "core/platform/haptics.h"
#include "core/state/provider_container.h"
#include "core/ui/frame_clock.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/message_list_provider.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

OfficialAnnouncementViewModel::OfficialAnnouncementViewModel(QObject *parent)
    : ViewModel(parent),
      m_cards([](const AnnouncementCardRow &row) { return row.key; }, AnnouncementCardRow::roles(), this)
{
}

OfficialAnnouncementViewModel::~OfficialAnnouncementViewModel() = default;

void OfficialAnnouncementViewModel::setChannelId(const QString &channelId)
{
    if (m_opened || channelId == m_channelId)
        return;
    m_channelId = channelId;
    Q_EMIT inputsChanged();
}

void OfficialAnnouncementViewModel::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
}

void OfficialAnnouncementViewModel::attach(ProviderContainer &container)
{
    m_frames = container.read(frameClockProvider);
    m_uuid = container.watch(currentUserUuidProvider);
    m_uuid.setOnInvalidated([this] { onUserChanged(); });
    m_userUuid = m_uuid.get() ? m_uuid.get()->value() : QString();
}

void OfficialAnnouncementViewModel::onInputsReady()
{
    m_opened = true;
    m_messages.follow(*container(), messageListProvider(m_channelId), this, [this] { rebuild(); });
    rebuild();
}

void OfficialAnnouncementViewModel::onFirstFrameShown()
{
    initializeList();
}

void OfficialAnnouncementViewModel::initializeList()
{
    if (const std::shared_ptr<MessageListNotifier> list = m_messages.get())
        startDetached(list->initialize());
}

void OfficialAnnouncementViewModel::onUserChanged()
{
    const std::shared_ptr<CurrentUserUuid> uuid = m_uuid.get();
    const QString next = uuid ? uuid->value() : QString();
    const QString previous = std::exchange(m_userUuid, next);
    // Another account (not a sign-out or a first sign-in): its list loads after the frame
    // that shows the change.
    if (previous.isEmpty() || next.isEmpty() || previous == next || !m_frames)
        return;
    m_frames->afterNextFrame(m_window, this, [this] { initializeList(); }, kFrameLimit);
}

void OfficialAnnouncementViewModel::rebuild()
{
    const std::shared_ptr<MessageListNotifier> list = m_messages.get();
    if (!list || !container())
        return;
    const bool wasEmpty = empty();
    const Timestamp now = Timestamp::fromSchedulerTime(container()->scheduler().now());
    m_cards.setItems(official_announcement::cardsOf(list->state(), now));
    // The card the options are about may have changed or gone.
    Q_EMIT optionsChanged();
    if (wasEmpty == empty())
        return;
    Q_EMIT cardsChanged();
    // The first cards enter in turn; any made after the frame that shows them (by scrolling,
    // or arriving later) enter at once, or a card far down would wait seconds.
    if (m_opening && !empty() && m_frames)
        m_frames->afterNextFrame(m_window, this, [this] { m_opening = false; }, kFrameLimit);
}

void OfficialAnnouncementViewModel::scrolled(double offset, double barHeight)
{
    const double delta = offset - m_offset;
    m_offset = offset;
    // Down slides the bar away with the content; any move up brings it back whole.
    const double shift = delta > 0 && offset > 0 ? std::min(barHeight, m_barShift + delta) : delta < 0 ? 0.0 : m_barShift;
    const bool shown = offset > kScrollTopThreshold;
    if (shift == m_barShift && shown == m_scrollTopShown)
        return;
    m_barShift = shift;
    m_scrollTopShown = shown;
    Q_EMIT scrollChanged();
}

int OfficialAnnouncementViewModel::entranceDelay(int position) const
{
    if (!m_opening || position > kStaggerLast)
        return 0;
    return kStaggerStep * position;
}

void OfficialAnnouncementViewModel::showMessageOptions(const QString &key)
{
    if (m_cards.rowOfId(key) < 0)
        return;
    // Straight from the platform: the page does not consult the in-app vibration setting.
    Haptics::system().mediumImpact();
    m_optionsKey = key;
    Q_EMIT optionsChanged();
    Q_EMIT optionsRequested();
}

bool OfficialAnnouncementViewModel::copyEnabled() const
{
    const int row = m_cards.rowOfId(m_optionsKey);
    return row >= 0 && !m_cards.items().at(row).text.isEmpty();
}

void OfficialAnnouncementViewModel::copySelected()
{
    if (!container() || !copyEnabled())
        return;
    QGuiApplication::clipboard()->setText(m_cards.items().at(m_cards.rowOfId(m_optionsKey)).text);
    container()->read(appSnackBarProvider)->plain(QStringLiteral("已复制"), AppSnackBar::kCopiedShownFor);
}

} // namespace lanmere
