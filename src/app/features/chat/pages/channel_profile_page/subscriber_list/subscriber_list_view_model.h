#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "core/services/api/chat_member.h"
#include "core/state/fetched_value.h"
#include "core/state/paged_list_model.h"
#include "core/ui/view_model.h"
#include "features/chat/pages/channel_profile_page/subscriber_list/subscriber_filter.h"

namespace lanmere {

// A channel's subscribers with a local search: the member list as the server gives it (the
// provider is followed, never reloaded from here), filtered on every keystroke by the field's
// whole text in lower case; a card opens the subscriber's profile.
class SubscriberListViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY inputsChanged)
    // The field's text as typed.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // Roles: userId, nickname, avatar, handle, tag.
    Q_PROPERTY(QAbstractItemModel *subscribers READ subscribers CONSTANT)
    Q_PROPERTY(Body body READ body NOTIFY bodyChanged)
    // The empty or failed state's text.
    Q_PROPERTY(QString stateText READ stateText NOTIFY bodyChanged)

public:
    enum class Body { Loading, Failed, Empty, Rows };
    Q_ENUM(Body)
    using Model = PagedListModel<SubscriberRow>;

    explicit SubscriberListViewModel(QObject *parent = nullptr);
    ~SubscriberListViewModel() override;

    QString channelId() const { return m_channelId; }
    void setChannelId(const QString &channelId);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QAbstractItemModel *subscribers() { return &m_rows; }
    const Model &rows() const { return m_rows; }
    Body body() const { return m_body; }
    QString stateText() const;

    Q_INVOKABLE void openProfile(const QString &userId);

Q_SIGNALS:
    void inputsChanged();
    void searchTextChanged();
    void bodyChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;

private:
    using MembersValue = FetchedValue<QList<ChatMember>>;

    void onMembersChanged();
    void applyFilter();
    void applyQuery();

    QString m_channelId;
    bool m_opened = false;
    QString m_searchText;
    QString m_query;
    StateFeed<MembersValue> m_members;
    QList<SubscriberRow> m_all;
    // The query the rows shown were filtered by; none after the list changed.
    std::optional<QString> m_shownQuery;
    Model m_rows;
    Body m_body = Body::Loading;
};

} // namespace lanmere
