#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/services/api/join_request.h"
#include "core/state/diff_list_model.h"
#include "core/ui/view_model.h"

namespace lanmere {

class ChatService;

// The pending requests to join a group (or subscribe to a channel) with join approval, each
// approved or rejected at once; the queue is loaded at start, by "重试" and pull-to-refresh,
// and again after each decision the server took, so a request leaves only when the reloaded
// queue lacks it.
class JoinRequestsViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY inputsChanged)
    Q_PROPERTY(bool isChannel READ isChannel WRITE setChannel NOTIFY inputsChanged)
    // "加入请求", or "订阅请求" for a channel.
    Q_PROPERTY(QString title READ title NOTIFY inputsChanged)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // Roles: requestId, nickname, handle ("@" + username, or empty), avatar, age.
    Q_PROPERTY(QAbstractItemModel *requests READ requests CONSTANT)

public:
    enum class Body { Loading, Error, Empty, Cards };
    Q_ENUM(Body)

    explicit JoinRequestsViewModel(QObject *parent = nullptr);

    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    bool isChannel() const { return m_isChannel; }
    void setChannel(bool channel);
    QString title() const;
    Body body() const { return m_body; }
    QString errorText() const { return m_error; }
    QAbstractItemModel *requests() { return &m_rows; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void review(const QString &requestId, bool approve);

Q_SIGNALS:
    void inputsChanged();
    void changed();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;

private:
    void setBody(Body body, QString error = QString());

    QString m_chatId;
    bool m_isChannel = false;
    bool m_opened = false;
    std::shared_ptr<ChatService> m_chats;
    Body m_body = Body::Loading;
    QString m_error;
    DiffListModel<JoinRequest> m_rows;
};

} // namespace lanmere
