#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <utility>

#include "core/state/diff_list_model.h"
#include "core/utils/detached_task.h"

namespace lanmere {

// The paging of a feed: the page count, the footer the view shows under the rows and the
// loads in flight. The item template below holds the rows and calls the feature's loader.
class PagedListModelBase : public DiffListModelBase
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PagedListModel)
    QML_UNCREATABLE("a view model gives its paged lists")
    Q_PROPERTY(Footer footer READ footer NOTIFY footerChanged)
    // The failed page's text while the footer is Failed, else empty.
    Q_PROPERTY(QString failure READ failure NOTIFY footerChanged)
public:
    // Idle: more may come (the view's fetchMore() asks for it). Loading: a page is on its way.
    // End: the last page is in. Failed: a page did not load; retry() asks for it again.
    enum class Footer { Idle, Loading, End, Failed };
    Q_ENUM(Footer)

    Footer footer() const { return m_footer; }
    QString failure() const { return m_failure; }
    int loadedPages() const { return m_pages; }

    // For a feed whose source keeps its own page count and empties its list on a first page:
    // a refreshed first page then takes the place of every row, and paging goes on after it.
    void setRefreshRestarts(bool restarts) { m_refreshRestarts = restarts; }
    bool refreshRestarts() const { return m_refreshRestarts; }

    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;
    Q_INVOKABLE void retry();
    // Loads the first page (again): its rows take the front in its order; the later pages held
    // stay. A first page that is also the last is the whole feed.
    Q_INVOKABLE void refresh();

    // A run of pages that bring no new row (all held already, the feed having moved on) is
    // followed by the next page at once, up to this many, as the view would not ask.
    static constexpr int kPagesWithoutRows = 3;

Q_SIGNALS:
    void footerChanged();
    // A refresh of a list with rows failed; the rows stay as they were.
    void refreshFailed(const QString &failure);

protected:
    PagedListModelBase(QList<QByteArray> roleNames, QObject *parent);

    virtual bool hasLoader() const = 0;
    // Starts loading page `page` (from 1); the result comes back with `ticket`.
    virtual void startLoad(int page, int ticket) = 0;

    bool isCurrent(int ticket) const { return ticket != 0 && (ticket == m_nextTicket || ticket == m_refreshTicket); }
    bool isRefresh(int ticket) const { return ticket == m_refreshTicket; }
    void pageFailed(int ticket, const QString &failure);
    // `added`: the rows the page brought that were not held; `isEnd`: no page follows.
    void pageLoaded(int ticket, int page, int added, bool isEnd);
    // Forgets the pages and any load in flight (the rows are the caller's to drop).
    void restartPaging();

    // What a refreshed first page with `pageIds` changes: the rows [0, rangeEnd) become the
    // page followed by the held rows `kept`, in their order. A held row the page lacks may
    // only have been pushed down past it (or moved, as the page's own rows did): it stays,
    // right below the page. Only a first page that is also the last tells what is gone.
    struct FirstPagePlan
    {
        int rangeEnd = 0;
        std::vector<int> kept;
    };
    FirstPagePlan planFirstPage(const QList<QString> &pageIds) const;

private:
    void startRefresh();
    void startNext();
    void setFooter(Footer footer, QString failure = QString());

    int m_pages = 0;
    Footer m_footer = Footer::Idle;
    QString m_failure;
    int m_lastTicket = 0;
    int m_nextTicket = 0;    // the next page in flight, or 0
    int m_refreshTicket = 0; // the first page in flight, or 0
    int m_pagesWithoutRows = 0;
    bool m_refreshRestarts = false;
};

// A feed's rows, a page at a time from a loader the feature gives, de-duplicated by id
// across pages (a page's copy of a held row changes that row in place). A view drives it
// through fetchMore() as it reaches the last row and shows `footer` under the rows:
//
//     struct Entry { QString id; QString title; qint64 cents = 0; bool operator==(const Entry &) const = default; };
//     using Ledger = PagedListModel<Entry>;
//
//     QCoro::Task<Ledger::Page> loadLedger(std::shared_ptr<WalletService> wallet, Ledger::PageRequest request)
//     {
//         QCoro::Task<ApiResponse<QList<Entry>>> asking = wallet->ledger(request.page);
//         const ApiResponse<QList<Entry>> reply = co_await std::move(asking);
//         if (!reply.isSuccess())
//             co_return Ledger::Page::failed(reply.message());
//         co_return Ledger::Page{*reply.data(), reply.data()->size() < kLedgerPageSize};
//     }
//
//     Ledger ledger([](const Entry &entry) { return entry.id; },
//                   {{"title", [](const Entry &entry) { return QVariant(entry.title); }},
//                    {"amount", [](const Entry &entry) { return QVariant(amountText(entry.cents)); }}},
//                   [wallet](Ledger::PageRequest request) { return loadLedger(wallet, request); });
//     ledger.refresh(); // the first page; pull-to-refresh calls it again
//
// Pushed changes use the keyed operations (upsert, prependPage, removeIds) in between.
template<typename Item>
class PagedListModel : public BasicDiffListModel<Item, PagedListModelBase>
{
    using Rows = BasicDiffListModel<Item, PagedListModelBase>;

public:
    using typename Rows::IdOf;
    using typename Rows::Role;

    struct PageRequest
    {
        int page = 1;             // from 1
        std::optional<Item> last; // the last row held, for a feed that pages after an item
    };
    struct Page
    {
        QList<Item> items;
        bool isLast = false;            // no page follows (an empty page counts as the last)
        std::optional<QString> failure; // the page did not load: the footer's text

        static Page failed(QString text)
        {
            Page page;
            page.failure = std::move(text);
            return page;
        }
    };
    // Parameters by value and no reference into the model: the page may land after the model
    // is gone (then it is dropped).
    using Loader = std::function<QCoro::Task<Page>(PageRequest)>;

    PagedListModel(IdOf idOf, QList<Role> roles, Loader loader = {}, QObject *parent = nullptr)
        : Rows(std::move(idOf), std::move(roles), parent), m_loader(std::move(loader))
    {
    }

    // Another feed in the same view (a new search query): the rows and any load in flight
    // are dropped; refresh() loads its first page.
    void setLoader(Loader loader)
    {
        m_loader = std::move(loader);
        this->restartPaging();
        m_replacing = false;
        this->setItems({});
    }

    // Another feed whose rows take the place of the ones shown once its first page lands (a
    // newer search query): until then the rows stay, and a page on its way for the feed
    // before is dropped. A first page that fails drops them too: they belong to another feed.
    void switchLoader(Loader loader)
    {
        m_loader = std::move(loader);
        this->restartPaging();
        m_replacing = true;
        this->refresh();
    }

protected:
    bool hasLoader() const override { return bool(m_loader); }
    void startLoad(int page, int ticket) override { startDetached(load(page, ticket)); }

private:
    QCoro::Task<> load(int page, int ticket)
    {
        QPointer<PagedListModelBase> self(this);
        // The loader's copy lives in this frame as long as its page is awaited.
        const Loader loader = m_loader;
        PageRequest request;
        request.page = page;
        if (page > 1 && !this->items().isEmpty())
            request.last = this->items().constLast();
        QCoro::Task<Page> loading = loader(std::move(request));
        Page result = co_await std::move(loading);
        if (!self || !this->isCurrent(ticket))
            co_return;
        const bool replacing = m_replacing && this->isRefresh(ticket);
        if (replacing)
            m_replacing = false;
        if (result.failure) {
            if (replacing)
                this->setItems({});
            this->pageFailed(ticket, *result.failure);
            co_return;
        }
        const bool isEnd = result.isLast || result.items.isEmpty();
        const bool restarting = this->isRefresh(ticket) && this->refreshRestarts();
        const int added = this->isRefresh(ticket) ? mergeFirstPage(std::move(result.items), isEnd || replacing || restarting)
                                                  : this->appendPage(std::move(result.items));
        this->pageLoaded(ticket, page, added, isEnd);
    }

    // `isWhole`: the page's rows are all the rows (no later page held is kept).
    int mergeFirstPage(QList<Item> page, bool isWhole)
    {
        const int heldBefore = this->rowCount();
        QList<Item> unique;
        QList<QString> ids;
        QSet<QString> seen;
        for (Item &item : page) {
            QString id = this->idOf(item);
            if (seen.contains(id))
                continue;
            seen.insert(id);
            ids.append(std::move(id));
            unique.append(std::move(item));
        }
        if (isWhole) {
            this->setItems(std::move(unique));
        } else {
            const auto plan = this->planFirstPage(ids);
            for (int row : plan.kept)
                unique.append(this->items().at(row));
            this->replaceRange(0, plan.rangeEnd, std::move(unique));
        }
        return int(this->rowCount()) - heldBefore;
    }

    Loader m_loader;
    bool m_replacing = false; // the first page on its way replaces the rows shown
};

} // namespace lanmere
