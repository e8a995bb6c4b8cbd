#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <memory>

#include "core/state/paged_list_model.h"
#include "features/moments/models/moment.h"

namespace lanmere {

class MomentNotifier;

// The feed's cards over the moments state: pages come through the holder (its first load or
// refresh, then loadMoreMoments), each moment once at its first place although the state
// keeps every page as it came; a like or a removal in the state changes only its card.
// Pages come when the feed asks (its first load, its scroll rule), never because a view
// reached the last row, as QML's delegate models would ask.
class MomentCards final : public PagedListModel<Moment>
{
public:
    using PagedListModel::PagedListModel;

    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override
    {
        return m_asked && PagedListModel::canFetchMore(parent);
    }
    // The next page, now; refused where the paging says so.
    void fetchNext()
    {
        m_asked = true;
        fetchMore();
        m_asked = false;
    }

private:
    bool m_asked = false;
};

class MomentFeed : public QObject
{
    Q_OBJECT
public:
    using Cards = MomentCards;

    explicit MomentFeed(std::shared_ptr<MomentNotifier> notifier, QObject *parent = nullptr);

    Cards &cards() { return m_cards; }
    // The first page: the holder's first load, which does nothing once the feed loaded.
    void start();
    // Pull to refresh: page 1 again.
    void refresh();
    // The next page, unless one is on its way (the feed's own flag) or there is none.
    void loadMore();
    // A page is on its way from this feed.
    bool isPaging() const { return m_paging; }

    // A pull's refresh runs.
    bool isRefreshing() const { return m_refreshing; }

Q_SIGNALS:
    void refreshingChanged();

private:
    static QCoro::Task<Cards::Page> loadPage(QPointer<MomentFeed> self, Cards::PageRequest request);
    // The state's moments into the cards: while a page is on its way only the cards held
    // change or leave, the page adds its own.
    void sync();
    void setRefreshing(bool refreshing);

    std::shared_ptr<MomentNotifier> m_notifier;
    Cards m_cards;
    bool m_startUp = true;
    bool m_loading = false;   // a loader call runs
    bool m_paging = false;    // a next page asked for by loadMore
    bool m_refreshing = false;
};

} // namespace lanmere
