/*
 * Drives the moments page: it builds a feed over the current moment notifier, passes scroll and
 * pull gestures to it, and opens the detail, publish, notification and search pages. attach()
 * follows the notifier and builds the feed, which is started once the first frame is shown to a
 * signed-in user. On the desktop a page opens by setting the state of desktopProfileProvider,
 * elsewhere by pushing a route. The notification count is asked for with the last read time, which
 * is kept in the preferences.
 */
#include "features/moments/pages/moments_page/moments_view_model.h"

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/router/app_router.h"
#include "core/router/page_kind.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "features/moments/pages/moments_page/moment_notification_count.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/page_transitions.h"

namespace lanmere {

namespace {

const QString kLastReadKey = QString::fromLatin1(MomentsViewModel::kLastReadKey);
const QString kIsDesktop = QStringLiteral("isDesktop");

} // namespace

MomentsViewModel::MomentsViewModel(QObject *parent) : ViewModel(parent) {}

MomentsViewModel::~MomentsViewModel() = default;

void MomentsViewModel::setIsDesktop(bool isDesktop)
{
    if (m_isDesktop == isDesktop)
        return;
    m_isDesktop = isDesktop;
    Q_EMIT isDesktopChanged();
}

QString MomentsViewModel::title() const
{
    return trId("tab_square");
}

// Null until the first buildFeed(). The model belongs to the feed, so a pointer taken earlier must
// be read again after cardsChanged.
QAbstractItemModel *MomentsViewModel::cards() const
{
    return m_feed ? &m_feed->cards() : nullptr;
}

bool MomentsViewModel::showEmpty() const
{
    if (!m_moments.get())
        return false;
    const MomentState &state = m_moments->state();
    // Both flags matter: without them the page would be called empty before its first load or
    // during a reload.
    return state.isInitialized && !state.isLoading && state.moments.isEmpty();
}

MomentsViewModel::LoadMore MomentsViewModel::loadMore() const
{
    if (!m_moments.get())
        return LoadMore::None;
    const MomentState &state = m_moments->state();
    if (state.isLoadingMore)
        return LoadMore::Loading;
    // An empty list gives None even when nothing more is to come, so the end mark does not appear
    // together with the empty page.
    if (state.hasMore || state.moments.isEmpty())
        return LoadMore::None;
    return LoadMore::End;
}

bool MomentsViewModel::refreshing() const
{
    return m_feed && m_feed->isRefreshing();
}

void MomentsViewModel::attach(ProviderContainer &container)
{
    // Must come before buildFeed(), which takes the notifier from m_moments.
    m_moments.follow(container, momentProvider, this, [this] { Q_EMIT changed(); });
    m_moments.onReplaced([this] { buildFeed(); });
    buildFeed();
}

// Over the holder the provider gives now; a new holder (another REST client) starts over.
void MomentsViewModel::buildFeed()
{
    m_feed = std::make_unique<MomentFeed>(m_moments.get());
    connect(m_feed.get(), &MomentFeed::refreshingChanged, this, &MomentsViewModel::changed);
    // The old feed and its cards are gone by now, so the view has to fetch the new model at once.
    Q_EMIT cardsChanged();
    // A feed built before the first frame waits for onFirstFrameShown(); one that replaces a
    // started feed has to start itself.
    if (m_started)
        m_feed->start();
}

void MomentsViewModel::onFirstFrameShown()
{
    // Without a signed-in user m_started stays false, so a feed built later does not start by
    // itself either.
    if (!container()->read(authServiceProvider)->state().isAuthenticated())
        return;
    m_started = true;
    m_feed->start();
    // Read before the count is requested, since the request is given m_lastReadTime. With nothing
    // stored the member keeps its value.
    if (const std::optional<qint64> ms = Platform::preferences().getInt(kLastReadKey))
        m_lastReadTime = Timestamp::fromMsSinceEpoch(*ms);
    loadNotificationCount();
}

void MomentsViewModel::loadNotificationCount()
{
    std::shared_ptr<ApiClient> client = container()->read(apiClientProvider);
    run(loadMomentNotificationCount(std::move(client), m_lastReadTime), [this](int count) {
        m_notificationCount = count;
        Q_EMIT changed();
    });
}

void MomentsViewModel::scrolled(qreal distanceToEnd)
{
    if (m_feed && distanceToEnd <= kPagingDistance)
        m_feed->loadMore();
}

void MomentsViewModel::pullRefresh()
{
    if (!m_feed)
        return;
    GlobalHaptics::medium(container());
    m_feed->refresh();
}

void MomentsViewModel::like(const QString &momentId)
{
    GlobalHaptics::selection(container());
    if (m_moments.get())
        run(m_moments->toggleLike(momentId), [] {});
}

// Callers test container() first, because it is dereferenced here.
std::shared_ptr<AppRouter> MomentsViewModel::router() const
{
    return container()->read(appRouterProvider);
}

void MomentsViewModel::open(const Moment &moment)
{
    if (!container())
        return;
    GlobalHaptics::selection(container());
    if (m_isDesktop) {
        // The detail panel needs a request of its own that carries the moment, where the other
        // panels use the shared value for their type.
        DesktopProfileInfo request;
        request.desktopPanelType = DesktopPanelType::momentDetail;
        request.id = moment.id;
        request.moment = moment;
        container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::make(std::move(request)));
        return;
    }
    const QVariantMap inputs{{QStringLiteral("moment"), QVariant::fromValue(moment)},
                             {QStringLiteral("showComments"), false},
                             {kIsDesktop, false}};
    run(createPageRoute(*router(), QStringLiteral("MomentDetailPage"), inputs), [](const QVariant &) {});
}

void MomentsViewModel::publish(bool isDark)
{
    if (!container())
        return;
    GlobalHaptics::selection(container());
    std::shared_ptr<SystemSettingsService> settings = container()->read(systemSettingsServiceProvider);
    // The page opens only from this callback, after the settings arrive. Capturing the service
    // keeps it alive until then, and m_isDesktop is read at that point, so a layout changed
    // meanwhile is respected.
    run(settings->getSettings(true), [this, settings, isDark](const SystemSettings &current) {
        if (!current.enableMomentPost) {
            container()->read(appSnackBarProvider)->plain(QStringLiteral("广场发布功能已关闭，仅支持浏览"));
            return;
        }
        if (m_isDesktop) {
            container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::momentPublish));
            return;
        }
        const QVariantMap inputs{{QStringLiteral("isDark"), isDark}, {kIsDesktop, false}};
        run(router()->pushPage(QStringLiteral("MomentPublishPage"), inputs, PageKind::IOSModalPage),
            [](const QVariant &) {});
    });
}

void MomentsViewModel::openNotifications()
{
    if (!container())
        return;
    GlobalHaptics::selection(container());
    // A store that cannot keep the time leaves the last read time as it was, unreported.
    const Timestamp now = Timestamp::now();
    // The member moves only together with the stored value, so the two do not drift apart within a
    // session.
    if (Platform::preferences().setInt(kLastReadKey, now.toMsSinceEpoch()))
        m_lastReadTime = now;
    // Set to zero at once, whether or not the time was stored, and without waiting for a new
    // count.
    m_notificationCount = 0;
    Q_EMIT changed();
    if (m_isDesktop) {
        container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::momentNotifications));
        return;
    }
    // When the route ends the count is asked for again, now with the read time set above.
    run(createPageRoute(*router(), QStringLiteral("MomentNotificationsPage"), {{kIsDesktop, false}}),
        [this](const QVariant &) { loadNotificationCount(); });
}

void MomentsViewModel::openSearch()
{
    if (!container())
        return;
    GlobalHaptics::selection(container());
    if (m_isDesktop) {
        container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::momentSearch));
        return;
    }
    // Nothing on this page depends on how the search ends, so the route's result is dropped,
    // unlike that of the notifications page.
    run(createPageRoute(*router(), QStringLiteral("MomentSearchPage"), {{kIsDesktop, false}}), [](const QVariant &) {});
}

} // namespace lanmere
