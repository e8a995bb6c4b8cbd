#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/state/paged_list_model.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/wallet/models/transaction.h"
#include "features/wallet/providers/wallet_provider.h"

namespace lanmere {

// The ledger: the wallet state's entries a page of 20 at a time. The first page loads after the
// first frame, the next ones as the list comes within reach of its end, and also while the
// pages loaded do not fill the view (a tall window could otherwise never reach older entries).
// A failed page keeps the pages loaded; the next scroll asks for it again. The pull loads the
// first page, which takes the place of the list.
class TransactionListViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    // The first page is on its way and nothing is shown yet: the centred spinner.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // A page is on its way under the rows: the trailing spinner.
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
public:
    struct Row
    {
        QString key;
        Transaction entry;
        QString time; // as of the row's arrival

        friend bool operator==(const Row &, const Row &) = default;
    };
    // The ledger pages on the view model's rule (within reach of the end), never because the
    // view happened to build its last row.
    class Rows : public PagedListModel<Row>
    {
    public:
        using PagedListModel<Row>::PagedListModel;
        bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override
        {
            return m_asked && PagedListModel<Row>::canFetchMore(parent);
        }
        void loadNext()
        {
            m_asked = true;
            fetchMore();
            m_asked = false;
        }

    private:
        bool m_asked = false;
    };
    // Within this many pixels of the end the next page is asked for.
    static constexpr qreal kReach = 200;

    explicit TransactionListViewModel(QObject *parent = nullptr);
    ~TransactionListViewModel() override;

    QAbstractItemModel *rows() { return &m_rows; }
    bool loading() const { return ledgerLoading() && m_rows.rowCount() == 0; }
    bool empty() const { return !ledgerLoading() && m_rows.rowCount() == 0; }
    bool loadingMore() const { return ledgerLoading() && m_rows.rowCount() > 0; }
    bool refreshing() const { return ledgerLoading(); }

    // The list's scroll listener: `offset` from the top, `maxOffset` the largest one.
    Q_INVOKABLE void _onScroll(qreal offset, qreal maxOffset);
    // The list's size changed (a page landed, the window grew): the next page when the end
    // is within reach, but never again one that failed.
    Q_INVOKABLE void checkFill(qreal offset, qreal maxOffset);
    // The pull: the first page again.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;
    void onClosing() override { m_closing = true; }

private:
    static QCoro::Task<Rows::Page> loadPage(std::shared_ptr<WalletNotifier> wallet, Rows::PageRequest request);
    static Row rowOf(const Transaction &entry, int page, qsizetype index);
    bool ledgerLoading() const;
    // The end is within reach and the wallet state would load a next page.
    bool wantsMore(qreal offset, qreal maxOffset) const;

    StateFeed<WalletNotifier> m_wallet;
    Rows m_rows;
    bool m_closing = false;
};

} // namespace lanmere
