/*
 * Presents the friend-request store as a list of cards and a choice of body. attach follows the
 * store and each change runs rebuild, which filters the requests into m_cards; counts, loading and
 * error are read from the store through state() rather than copied. A new filter runs the same
 * rebuild. Answers go to the store and only their outcome is shown from here, so the cards wait
 * for the store to change.
 */
#include "features/contacts/pages/friend_requests_page/friend_requests_view_model.h"

#include "core/state/provider_container.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

QList<DiffListModel<FriendRequestCardView>::Role> cardRoles()
{
    using View = FriendRequestCardView;
    return {
        {"requestId", [](const View &v) { return QVariant(v.request.id); }},
        {"name",
         [](const View &v) {
             // An empty name is replaced by a general word for "user", so the card has a title.
             const QString &name = v.request.counterpartyName();
             return QVariant(name.isEmpty() ? QStringLiteral("用户") : name);
         }},
        {"usernameLine",
         [](const View &v) {
             // Absent and empty usernames are treated alike; "li" becomes "@li".
             const std::optional<QString> &username = v.request.counterpartyUsername();
             return QVariant(username && !username->isEmpty() ? u'@' + *username : QStringLiteral("暂无用户名"));
         }},
        {"avatar", [](const View &v) { return QVariant(v.request.counterpartyAvatar().value_or(QString())); }},
        {"uuid", [](const View &v) { return QVariant(v.request.counterpartyUuid()); }},
        {"actionable", [](const View &v) { return QVariant(v.request.isActionable()); }},
        {"statusLabel", [](const View &v) { return QVariant(friendRequestStatusLabel(v.request)); }},
        {"statusColor", [](const View &v) { return QVariant(friendRequestStatusColor(v.request)); }},
    };
}

} // namespace

// Cards are identified by the key that rebuild computes, not by the request's id directly, since
// that can be empty.
FriendRequestsViewModel::FriendRequestsViewModel(QObject *parent)
    : ViewModel(parent), m_cards([](const FriendRequestCardView &v) { return v.key; }, cardRoles())
{
}

FriendRequestsViewModel::~FriendRequestsViewModel() = default;

void FriendRequestsViewModel::attach(ProviderContainer &container)
{
    m_requests.follow(container, friendRequestProvider, this, [this] { rebuild(); });
    // Shows what the store already holds before the load that follows the first frame.
    rebuild();
}

void FriendRequestsViewModel::onFirstFrameShown()
{
    load();
}

void FriendRequestsViewModel::load()
{
    // QML can call this too, so it checks for a store first. The completion is empty because
    // progress and error are read from the store's state.
    if (m_requests.get())
        run(m_requests->load(), [] {});
}

void FriendRequestsViewModel::rebuild()
{
    if (!m_requests.get())
        return;
    QList<FriendRequestCardView> views;
    const QList<FriendRequestItem> shown = filterFriendRequests(m_requests->state().requests, m_filter);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const FriendRequestItem &request = shown.at(i);
        // The third shown request, if it has no id, gets "#2". The position keeps such cards apart
        // from one another, and the prefix keeps them apart from a request whose id is "2".
        views.append({request.id.isEmpty() ? u'#' + QString::number(i) : request.id, request});
    }
    m_cards.setItems(std::move(views));
    // Sent after setItems because body() counts the cards to choose between Empty and Cards.
    Q_EMIT requestsChanged();
}

const FriendRequestState &FriendRequestsViewModel::state() const
{
    // Static because the method returns a reference, which must stay valid after the call.
    static const FriendRequestState none;
    const std::shared_ptr<FriendRequestNotifier> requests = m_requests.get();
    return requests ? requests->state() : none;
}

// Counts all requests in the store, whatever the filter shows, so body() can tell an empty store
// from a filter with no matches.
int FriendRequestsViewModel::total() const
{
    return int(state().requests.size());
}

int FriendRequestsViewModel::pending() const
{
    return state().pendingIncomingCount();
}

QString FriendRequestsViewModel::summaryText() const
{
    return total() != 0 ? QStringLiteral("申请记录会一直保留，方便查找") : QStringLiteral("这里会显示新的好友申请");
}

void FriendRequestsViewModel::setFilter(int filter)
{
    // The number comes from QML, so 3 or -1 is ignored. The range test relies on all being the
    // first enumerator and handled the last.
    if (filter < int(FriendRequestFilter::all) || filter > int(FriendRequestFilter::handled) || filter == int(m_filter))
        return;
    m_filter = FriendRequestFilter(filter);
    Q_EMIT filterChanged();
    // filterChanged covers the empty texts; the body depends on the filtered cards and is
    // announced by the rebuild.
    rebuild();
}

bool FriendRequestsViewModel::loading() const
{
    return state().isLoading;
}

QString FriendRequestsViewModel::errorText() const
{
    return state().error.value_or(QString());
}

FriendRequestsViewModel::Body FriendRequestsViewModel::body() const
{
    // Progress and error take the whole body only when the store has no requests. With three
    // pending requests and the handled filter, a reload shows Empty, not Loading. When loading and
    // an error coincide, Loading wins.
    const bool none = total() == 0;
    if (none && loading())
        return Body::Loading;
    if (none && state().error)
        return Body::Error;
    return m_cards.rowCount() == 0 ? Body::Empty : Body::Cards;
}

bool FriendRequestsViewModel::inlineError() const
{
    // Needs a non-empty store where Body::Error needs an empty one, so the same error is not shown
    // in both places.
    return total() != 0 && state().error.has_value();
}

QString FriendRequestsViewModel::emptyTitle() const
{
    // There is no default label, so compilers that check enum switches can point out a filter
    // added later.
    switch (m_filter) {
    case FriendRequestFilter::pending:
        return QStringLiteral("暂无待处理申请");
    case FriendRequestFilter::handled:
        return QStringLiteral("暂无已处理记录");
    case FriendRequestFilter::all:
        break;
    }
    return QStringLiteral("暂无好友申请");
}

QString FriendRequestsViewModel::emptyText() const
{
    switch (m_filter) {
    case FriendRequestFilter::pending:
        return QStringLiteral("收到新的申请后，可以在这里通过或拒绝");
    case FriendRequestFilter::handled:
        return QStringLiteral("通过或拒绝的申请会保留在历史记录中");
    case FriendRequestFilter::all:
        break;
    }
    return QStringLiteral("新的好友申请会显示在这里");
}

void FriendRequestsViewModel::accept(const QString &requestId)
{
    // Without a store the call does nothing and shows no bar.
    if (m_requests.get())
        answer(m_requests->accept(requestId), QStringLiteral("已通过好友申请"));
}

void FriendRequestsViewModel::reject(const QString &requestId)
{
    if (m_requests.get())
        answer(m_requests->reject(requestId), QStringLiteral("已拒绝好友申请"));
}

// The task yields a failure text, or nothing when the answer succeeded. The success text is
// captured by value because the callback runs after this method may have returned.
void FriendRequestsViewModel::answer(QCoro::Task<std::optional<QString>> task, QString success)
{
    run(std::move(task), [this, success](std::optional<QString> failure) {
        const std::shared_ptr<AppSnackBar> bars = container()->read(appSnackBarProvider);
        if (failure)
            bars->plain(*failure, AppSnackBar::kPlainShownFor, QColor::fromRgba(AppSnackBar::kFailureColour));
        else
            bars->plain(success, AppSnackBar::kPlainShownFor, QColor::fromRgba(AppSnackBar::kSuccessColour));
    });
}

} // namespace lanmere
