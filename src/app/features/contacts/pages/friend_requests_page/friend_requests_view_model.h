#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/state/diff_list_model.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/contacts/pages/friend_requests_page/friend_request_filter.h"
#include "features/contacts/providers/friend_request_provider.h"

namespace lanmere {

// One request card as it is drawn.
struct FriendRequestCardView
{
    QString key; // the request's id; its place in the list for one without
    FriendRequestItem request;
};

// The friend-request screen: a summary, the filter, then one body (the first load's progress,
// the error with its retry, the empty text of the filter, or the cards), and a reload failure
// under the cards. A card's answer goes to the store; the result shows on a floating bar.
class FriendRequestsViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int total READ total NOTIFY requestsChanged)
    Q_PROPERTY(int pending READ pending NOTIFY requestsChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY requestsChanged)
    // A FriendRequestFilter.
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(Body body READ body NOTIFY requestsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY requestsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY requestsChanged)
    // The reload failed while requests are listed: the strip under the cards.
    Q_PROPERTY(bool inlineError READ inlineError NOTIFY requestsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filterChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY filterChanged)
    // Roles: requestId, name, usernameLine, hasUsername, avatar, uuid, actionable, statusLabel,
    // statusColor.
    Q_PROPERTY(QAbstractItemModel *cards READ cards CONSTANT)
public:
    enum class Body { Loading, Error, Empty, Cards };
    Q_ENUM(Body)

    explicit FriendRequestsViewModel(QObject *parent = nullptr);
    ~FriendRequestsViewModel() override;

    int total() const;
    int pending() const;
    QString summaryText() const;
    int filter() const { return int(m_filter); }
    void setFilter(int filter);
    Body body() const;
    bool loading() const;
    QString errorText() const;
    bool inlineError() const;
    QString emptyTitle() const;
    QString emptyText() const;
    QAbstractItemModel *cards() { return &m_cards; }
    const QList<FriendRequestCardView> &cardList() const { return m_cards.items(); }

    Q_INVOKABLE void load();
    Q_INVOKABLE void accept(const QString &requestId);
    Q_INVOKABLE void reject(const QString &requestId);

Q_SIGNALS:
    void requestsChanged();
    void filterChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    // The store's state; the initial one until the view model is attached.
    const FriendRequestState &state() const;
    void rebuild();
    void answer(QCoro::Task<std::optional<QString>> task, QString success);

    FriendRequestFilter m_filter = FriendRequestFilter::all;
    DiffListModel<FriendRequestCardView> m_cards;
    StateFeed<FriendRequestNotifier> m_requests;
};

} // namespace lanmere
