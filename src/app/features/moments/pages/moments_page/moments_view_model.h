#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "core/utils/timestamp.h"
#include "features/moments/pages/moments_page/moment_feed.h"
#include "features/moments/providers/moment_notifier.h"

class QAbstractItemModel;

namespace lanmere {

class AppRouter;

// The moments square: the waterfall of cards with its paging and pull to refresh, the top
// bar's entries (publish, the bell with its dot, search) and opening a moment. In the desktop
// shell (`isDesktop`) the entries fill the right panel; routed, they push pages.
class MomentsViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDesktop READ isDesktop WRITE setIsDesktop NOTIFY isDesktopChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY changed)
    Q_PROPERTY(LoadMore loadMore READ loadMore NOTIFY changed)
    Q_PROPERTY(int notificationCount READ notificationCount NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
public:
    // The indicator under the feed.
    enum class LoadMore { None, Loading, End };
    Q_ENUM(LoadMore)

    static constexpr const char *kLastReadKey = "moment_notification_last_read";
    static constexpr qreal kPagingDistance = 500;

    explicit MomentsViewModel(QObject *parent = nullptr);
    ~MomentsViewModel() override;

    bool isDesktop() const { return m_isDesktop; }
    void setIsDesktop(bool isDesktop);
    QString title() const;
    QAbstractItemModel *cards() const;
    // Only once a load has ended with no moment: the first load shows the empty grid.
    bool showEmpty() const;
    LoadMore loadMore() const;
    int notificationCount() const { return m_notificationCount; }
    bool refreshing() const;

    // The feed scrolled: within kPagingDistance of its end the next page is asked for.
    Q_INVOKABLE void scrolled(qreal distanceToEnd);
    Q_INVOKABLE void pullRefresh();
    Q_INVOKABLE void like(const QString &momentId);
    Q_INVOKABLE void open(const lanmere::Moment &moment);
    Q_INVOKABLE void publish(bool isDark);
    Q_INVOKABLE void openNotifications();
    Q_INVOKABLE void openSearch();

Q_SIGNALS:
    void isDesktopChanged();
    void changed();
    void cardsChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    void buildFeed();
    void loadNotificationCount();
    std::shared_ptr<AppRouter> router() const;

    bool m_isDesktop = false;
    bool m_started = false;
    StateFeed<MomentNotifier> m_moments;
    std::unique_ptr<MomentFeed> m_feed;
    std::optional<Timestamp> m_lastReadTime;
    int m_notificationCount = 0;
};

} // namespace lanmere
