#include "paged_list_model.h"

namespace lanmere {

PagedListModelBase::PagedListModelBase(QList<QByteArray> roleNames, QObject *parent)
    : DiffListModelBase(std::move(roleNames), parent)
{
}

// One next page at a time, and none while the first is on its way or a failed one waits
// for its retry.
bool PagedListModelBase::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_footer == Footer::Idle && hasLoader();
}

void PagedListModelBase::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    if (m_pages == 0)
        startRefresh();
    else
        startNext();
}

void PagedListModelBase::retry()
{
    if (m_footer != Footer::Failed || !hasLoader())
        return;
    if (m_pages == 0)
        startRefresh();
    else
        startNext();
}

void PagedListModelBase::refresh()
{
    if (hasLoader())
        startRefresh();
}

// A refresh runs beside a next page on its way: each lands on the rows as they are then.
void PagedListModelBase::startRefresh()
{
    if (m_refreshTicket != 0)
        return;
    m_refreshTicket = ++m_lastTicket;
    if (m_pages == 0)
        setFooter(Footer::Loading);
    startLoad(1, m_refreshTicket);
}

void PagedListModelBase::startNext()
{
    m_nextTicket = ++m_lastTicket;
    setFooter(Footer::Loading);
    startLoad(m_pages + 1, m_nextTicket);
}

void PagedListModelBase::pageFailed(int ticket, const QString &failure)
{
    if (ticket == m_refreshTicket) {
        m_refreshTicket = 0;
        if (m_pages > 0) {
            Q_EMIT refreshFailed(failure);
            return;
        }
    } else {
        m_nextTicket = 0;
    }
    setFooter(Footer::Failed, failure);
}

void PagedListModelBase::pageLoaded(int ticket, int page, int added, bool isEnd)
{
    if (ticket == m_refreshTicket) {
        m_refreshTicket = 0;
        if (m_refreshRestarts) {
            m_pages = 1;
            m_nextTicket = 0;
            m_pagesWithoutRows = 0;
            setFooter(isEnd ? Footer::End : Footer::Idle);
            return;
        }
        if (isEnd) {
            // The whole feed fits the first page now: a later page on its way has nothing to add.
            m_pages = 1;
            m_nextTicket = 0;
            setFooter(Footer::End);
        } else {
            m_pages = std::max(m_pages, 1);
            // The first load done, or more behind a list that had ended.
            if ((m_footer == Footer::Loading && m_nextTicket == 0) || m_footer == Footer::End)
                setFooter(Footer::Idle);
        }
        return;
    }
    m_nextTicket = 0;
    m_pages = page;
    if (isEnd) {
        setFooter(Footer::End);
        return;
    }
    setFooter(Footer::Idle);
    m_pagesWithoutRows = added > 0 ? 0 : m_pagesWithoutRows + 1;
    if (m_pagesWithoutRows > 0 && m_pagesWithoutRows < kPagesWithoutRows)
        startNext();
}

void PagedListModelBase::restartPaging()
{
    m_pages = 0;
    m_nextTicket = 0;
    m_refreshTicket = 0;
    m_pagesWithoutRows = 0;
    setFooter(Footer::Idle);
}

PagedListModelBase::FirstPagePlan PagedListModelBase::planFirstPage(const QList<QString> &pageIds) const
{
    const QSet<QString> inPage(pageIds.begin(), pageIds.end());
    const QList<QString> &held = heldIds();
    FirstPagePlan plan;
    for (int row = 0; row < held.size(); ++row) {
        if (inPage.contains(held[row]))
            plan.rangeEnd = row + 1;
    }
    for (int row = 0; row < plan.rangeEnd; ++row) {
        if (!inPage.contains(held[row]))
            plan.kept.push_back(row);
    }
    return plan;
}

void PagedListModelBase::setFooter(Footer footer, QString failure)
{
    if (footer == m_footer && failure == m_failure)
        return;
    m_footer = footer;
    m_failure = std::move(failure);
    Q_EMIT footerChanged();
}

} // namespace lanmere
