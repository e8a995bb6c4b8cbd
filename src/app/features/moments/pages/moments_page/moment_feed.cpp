/*
 * Feeds the moments state into a paged card list. Page requests from the cards run loadPage, which
 * drives the notifier and returns the new items, while sync carries other state changes into the
 * cards. m_loading separates the two: while it is set, sync leaves new moments to the page. Both
 * start and refresh ask for page 1, and m_startUp decides which notifier call serves it.
 */
#include "features/moments/pages/moments_page/moment_feed.h"

#include <QHash>
#include <QSet>

#include "features/moments/pages/moments_page/waterfall_tile.h"
#include "features/moments/providers/moment_notifier.h"

namespace lanmere {

namespace {

// Each id once, at its first place.
QList<Moment> firstOfEachId(const QList<Moment> &moments)
{
    QList<Moment> unique;
    QSet<QString> seen;
    for (const Moment &moment : moments) {
        if (!seen.contains(moment.id)) {
            seen.insert(moment.id);
            unique.append(moment);
        }
    }
    return unique;
}

} // namespace

// The loader holds the feed through a QPointer, as a request may run after the feed is gone.
MomentFeed::MomentFeed(std::shared_ptr<MomentNotifier> notifier, QObject *parent)
    : QObject(parent), m_notifier(std::move(notifier)),
      m_cards([](const Moment &moment) { return moment.id; },
              {{"momentId", [](const Moment &moment) { return QVariant(moment.id); }},
               {"record", [](const Moment &moment) { return QVariant::fromValue(moment); }},
               {"tile", [](const Moment &moment) { return QVariant::fromValue(WaterfallTile::of(moment)); }}},
              [self = QPointer<MomentFeed>(this)](Cards::PageRequest request) { return loadPage(self, request); })
{
    connect(m_notifier.get(), &NotifierBase::stateChanged, this, &MomentFeed::sync);
    // The notifier may already hold moments, so the cards are filled without waiting for a change.
    sync();
}

void MomentFeed::start()
{
    m_startUp = true;
    m_cards.refresh();
}

void MomentFeed::refresh()
{
    m_startUp = false;
    // Raised before the request starts; loadPage lowers it when the page is done.
    setRefreshing(true);
    m_cards.refresh();
}

void MomentFeed::loadMore()
{
    const MomentState &state = m_notifier->state();
    // The state's own flag is checked too, since a load may have been started elsewhere.
    if (m_paging || state.isLoadingMore || !state.hasMore)
        return;
    // A failed page has to be retried; a fresh fetch is made only from an idle footer once page 1
    // is there.
    if (m_cards.footer() == Cards::Footer::Failed) {
        m_paging = true;
        m_cards.retry();
    } else if (m_cards.footer() == Cards::Footer::Idle && m_cards.loadedPages() > 0) {
        m_paging = true;
        m_cards.fetchNext();
    }
}

QCoro::Task<MomentCards::Page> MomentFeed::loadPage(QPointer<MomentFeed> self, Cards::PageRequest request)
{
    if (!self)
        co_return Cards::Page::failed(QString());
    // This copy keeps the notifier alive across the awaits even if the feed is destroyed
    // meanwhile.
    std::shared_ptr<MomentNotifier> notifier = self->m_notifier;
    self->m_loading = true;
    Cards::Page page;
    if (request.page == 1) {
        QCoro::Task<> loading = self->m_startUp ? notifier->initialize() : notifier->refresh();
        co_await std::move(loading);
        page.items = firstOfEachId(notifier->state().moments);
    } else {
        const int pageBefore = notifier->page();
        const qsizetype heldBefore = notifier->state().moments.size();
        co_await notifier->loadMoreMoments();
        // An unmoved page number is read as failure. The failed footer then sends the next
        // loadMore to retry.
        if (notifier->page() == pageBefore)
            page = Cards::Page::failed(QStringLiteral("加载失败"));
        else
            page.items = notifier->state().moments.mid(heldBefore);
    }
    page.isLast = !notifier->state().hasMore;
    // Checked again because the feed may have been destroyed during the await.
    if (self) {
        self->m_loading = false;
        self->m_paging = false;
        self->setRefreshing(false);
    }
    co_return page;
}

void MomentFeed::sync()
{
    const QList<Moment> &moments = m_notifier->state().moments;
    if (!m_loading) {
        // With no page on its way, the state as a whole decides which cards exist and in what
        // order.
        m_cards.setItems(firstOfEachId(moments));
        return;
    }
    // From the end, so the first copy of an id is the one kept.
    QHash<QString, const Moment *> byId;
    for (auto it = moments.crbegin(); it != moments.crend(); ++it)
        byId.insert(it->id, &*it);
    QList<Moment> held;
    // Walking the cards, not the state, keeps their order and drops those whose id is gone.
    for (const Moment &card : m_cards.items()) {
        if (const Moment *now = byId.value(card.id))
            held.append(*now);
    }
    m_cards.setItems(std::move(held));
}

void MomentFeed::setRefreshing(bool refreshing)
{
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    Q_EMIT refreshingChanged();
}

} // namespace lanmere
