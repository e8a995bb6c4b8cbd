/*
 * Feeds the ledger list from the wallet notifier. attach() first fills the rows from the
 * transactions the notifier already holds, then installs loadPage() as the model's loader; the
 * first refresh follows once a frame has been shown. Scroll and size changes pass through
 * wantsMore() before a further page is asked for. The loading flags come from the wallet state and
 * the row count together, so changes in either are signalled as changed().
 */
#include "features/wallet/pages/transaction_list_view_model.h"

#include "features/wallet/utils/ledger_rows.h"

namespace lanmere {

namespace {

using LedgerRow = TransactionListViewModel::Row;

QList<TransactionListViewModel::Rows::Role> ledgerRowRoles()
{
    return {
        {"label", [](const LedgerRow &row) { return QVariant(ledger_rows::kindOf(row.entry.type).label); }},
        {"glyph", [](const LedgerRow &row) { return QVariant(ledger_rows::kindOf(row.entry.type).glyph); }},
        {"tone", [](const LedgerRow &row) { return QVariant(ledger_rows::kindOf(row.entry.type).tone); }},
        {"remark", [](const LedgerRow &row) { return QVariant(row.entry.remark.value_or(QString())); }},
        {"amount", [](const LedgerRow &row) { return QVariant(ledger_rows::amountText(row.entry)); }},
        {"amountTone", [](const LedgerRow &row) { return QVariant(ledger_rows::amountTone(row.entry)); }},
        {"time", [](const LedgerRow &row) { return QVariant(row.time); }},
    };
}

} // namespace

TransactionListViewModel::TransactionListViewModel(QObject *parent)
    : ViewModel(parent), m_rows([](const LedgerRow &row) { return row.key; }, ledgerRowRoles())
{
    m_rows.setRefreshRestarts(true);
    // loading, empty and loadingMore depend on the row count, so the model signals that can alter
    // it are passed on as changed().
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&m_rows, signal, this, &TransactionListViewModel::changed);
    connect(&m_rows, &QAbstractItemModel::modelReset, this, &TransactionListViewModel::changed);
}

TransactionListViewModel::~TransactionListViewModel() = default;

void TransactionListViewModel::attach(ProviderContainer &container)
{
    m_wallet.follow(container, walletProvider, this, [this] { Q_EMIT changed(); });
    const std::shared_ptr<WalletNotifier> wallet = m_wallet.get();
    // What an earlier visit loaded shows at once; the first page takes its place.
    QList<Row> held;
    const QList<Transaction> &entries = wallet->state().transactions;
    // Page 0 marks the held rows, as real pages count from 1: a held entry without an id gets
    // "#0.0" and cannot share a key with "#1.0" from the first page.
    for (qsizetype i = 0; i < entries.size(); ++i)
        held.append(rowOf(entries.at(i), 0, i));
    m_rows.upsert(std::move(held));
    // The loader holds the notifier itself and not this object, so a load under way does not
    // depend on the view model being alive.
    m_rows.setLoader([wallet](Rows::PageRequest request) { return loadPage(wallet, std::move(request)); });
}

void TransactionListViewModel::onFirstFrameShown()
{
    m_rows.refresh();
}

QCoro::Task<TransactionListViewModel::Rows::Page> TransactionListViewModel::loadPage(std::shared_ptr<WalletNotifier> wallet,
                                                                                     Rows::PageRequest request)
{
    // Page 1 passes false, page 2 and later pass true.
    QCoro::Task<std::optional<QList<Transaction>>> loading = wallet->loadTransactions(request.page > 1);
    const std::optional<QList<Transaction>> entries = co_await std::move(loading);
    // No list means the load failed; an empty list is a valid page without items.
    if (!entries)
        co_return Rows::Page::failed(wallet->state().error.value_or(QString()));
    Rows::Page page;
    for (qsizetype i = 0; i < entries->size(); ++i)
        page.items.append(rowOf(entries->at(i), request.page, i));
    // Read after the wait, since the load is what brings this flag up to date.
    page.isLast = !wallet->state().hasMoreTransactions;
    co_return page;
}

TransactionListViewModel::Row TransactionListViewModel::rowOf(const Transaction &entry, int page, qsizetype index)
{
    // Entries without an id stay apart by where they came.
    QString key = entry.id != 0 ? QString::number(entry.id)
                                : QStringLiteral("#%1.%2").arg(page).arg(index);
    return Row{std::move(key), entry, ledger_rows::formatTime(entry.createdAt, Timestamp::now())};
}

bool TransactionListViewModel::ledgerLoading() const
{
    const std::shared_ptr<WalletNotifier> wallet = container() ? m_wallet.get() : nullptr;
    return wallet && wallet->state().isTransactionsLoading;
}

bool TransactionListViewModel::wantsMore(qreal offset, qreal maxOffset) const
{
    // With a largest offset of 1000, 799 is still too far from the end and 800 is near enough. A
    // list that fits its view has a largest offset of 0, so it passes at once.
    if (m_closing || !container() || offset < maxOffset - kReach)
        return false;
    const WalletState &state = m_wallet->state();
    return !state.isTransactionsLoading && state.hasMoreTransactions && m_rows.loadedPages() > 0;
}

void TransactionListViewModel::_onScroll(qreal offset, qreal maxOffset)
{
    if (!wantsMore(offset, maxOffset))
        return;
    // A failed page has to go through retry(); loadNext() is for a page not yet tried.
    if (m_rows.footer() == Rows::Footer::Failed)
        m_rows.retry();
    else
        m_rows.loadNext();
}

void TransactionListViewModel::checkFill(qreal offset, qreal maxOffset)
{
    if (wantsMore(offset, maxOffset) && m_rows.footer() == Rows::Footer::Idle)
        m_rows.loadNext();
}

void TransactionListViewModel::refresh()
{
    if (!m_closing && container())
        m_rows.refresh();
}

} // namespace lanmere
