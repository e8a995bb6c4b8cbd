#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/state/diff_list_model.h"
#include "core/ui/view_model.h"
#include "features/contacts/pages/common_group.h"

namespace lanmere {

class AppRouter;

// The common-groups page: the groups the signed-in user shares with another user, one row per
// group in the given order; a row opens that group's conversation on top of the page.
class CommonGroupsViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The groups as commonGroupsInput() gives them; entries of any other kind are skipped.
    Q_PROPERTY(QVariantList groups READ groups WRITE setGroups NOTIFY groupsChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString title READ title NOTIFY userNameChanged)
    // Roles: groupId, name, avatar (an absolute URL, or empty for the letter), memberLine.
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY groupsChanged)
public:
    explicit CommonGroupsViewModel(QObject *parent = nullptr);
    ~CommonGroupsViewModel() override;

    QVariantList groups() const { return m_groupsInput; }
    void setGroups(const QVariantList &groups);
    QString userName() const { return m_userName; }
    void setUserName(const QString &userName);
    // "与 " + the name + " 的共同群组".
    QString title() const;
    QAbstractItemModel *rows() { return &m_rows; }
    bool empty() const { return m_rows.rowCount() == 0; }

    // Pushes the row's group conversation, by its id and shown name.
    Q_INVOKABLE void openGroup(int row);

Q_SIGNALS:
    void groupsChanged();
    void userNameChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    QVariantList m_groupsInput;
    QString m_userName;
    DiffListModel<CommonGroup> m_rows;
    std::shared_ptr<AppRouter> m_router;
};

} // namespace lanmere
