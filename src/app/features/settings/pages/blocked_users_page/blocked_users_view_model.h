#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/state/diff_list_model.h"
#include "core/ui/view_model.h"
#include "features/settings/pages/blocked_users_page/blocked_user.h"

namespace lanmere {

class ApiClient;
class AppDialogs;
class AppSnackBar;

// The users the signed-in user has blocked, as one load gave them, minus those unblocked here.
// A load that fails shows the empty state; an unblock asks first and drops the entry only
// once the server has taken it.
class BlockedUsersViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant texts READ texts NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // One role, "user": a BlockedUser per entry.
    Q_PROPERTY(QAbstractItemModel *users READ users CONSTANT)
public:
    explicit BlockedUsersViewModel(QObject *parent = nullptr);
    ~BlockedUsersViewModel() override;

    QVariant texts() const;
    bool loading() const { return m_loading; }
    bool empty() const { return m_rows.items().isEmpty(); }
    QAbstractItemModel *users() { return &m_rows; }
    const QList<BlockedUser> &entries() const { return m_rows.items(); }

    // Asks, then unblocks the entry at `position` (its key).
    Q_INVOKABLE void unblock(int position);

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    using Self = QPointer<BlockedUsersViewModel>;

    static QCoro::Task<> load(Self self);
    static QCoro::Task<> unblockUser(Self self, BlockedUser user);
    void bar(const QString &text);

    std::shared_ptr<ApiClient> m_api;
    std::shared_ptr<AppDialogs> m_dialogs;
    std::shared_ptr<AppSnackBar> m_bars;
    DiffListModel<BlockedUser> m_rows;
    bool m_loading = true;
};

} // namespace lanmere
