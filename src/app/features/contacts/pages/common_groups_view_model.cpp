/*
 * Backs the page that lists shared groups. The input list is parsed into a row model whose roles
 * give the display texts, and opening a row pushes a chat location on the router obtained in
 * attach. Until then, opening a row does nothing.
 */
#include "features/contacts/pages/common_groups_view_model.h"

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/api/api_config.h"
#include "core/state/provider_container.h"

namespace lanmere {

namespace {

// Each role is computed from the group it is given; the avatar is joined with the server URL here,
// so the stored group keeps its raw path.
QList<DiffListModel<CommonGroup>::Role> commonGroupRoles()
{
    return {
        {"groupId", [](const CommonGroup &group) { return QVariant(group.id); }},
        {"name", [](const CommonGroup &group) { return QVariant(group.displayName()); }},
        {"avatar",
         [](const CommonGroup &group) { return QVariant(CommonGroup::avatarUrl(group.avatar, ApiConfig::serverUrl())); }},
        {"memberLine", [](const CommonGroup &group) { return QVariant(group.memberLine()); }},
    };
}

} // namespace

CommonGroupsViewModel::CommonGroupsViewModel(QObject *parent)
    : ViewModel(parent), m_rows([](const CommonGroup &group) { return group.id; }, commonGroupRoles())
{
}

CommonGroupsViewModel::~CommonGroupsViewModel() = default;

void CommonGroupsViewModel::attach(ProviderContainer &container)
{
    m_router = container.read(appRouterProvider);
}

void CommonGroupsViewModel::setGroups(const QVariantList &groups)
{
    // The input is kept as given, skipped entries included, so `groups` can be longer than the
    // rows.
    m_groupsInput = groups;
    QList<CommonGroup> read;
    for (const QVariant &group : groups) {
        if (std::optional<CommonGroup> shown = CommonGroup::fromInput(group))
            read.append(std::move(*shown));
    }
    m_rows.setItems(std::move(read));
    // The signal follows the row update because `empty` shares it and reads the rows.
    Q_EMIT groupsChanged();
}

void CommonGroupsViewModel::setUserName(const QString &userName)
{
    if (userName == m_userName)
        return;
    m_userName = userName;
    Q_EMIT userNameChanged();
}

QString CommonGroupsViewModel::title() const
{
    return QStringLiteral("与 ") + m_userName + QStringLiteral(" 的共同群组");
}

void CommonGroupsViewModel::openGroup(int row)
{
    // The row comes from QML, so it is checked against the current rows before the lookup.
    if (row < 0 || row >= m_rows.rowCount() || !m_router)
        return;
    const CommonGroup &group = m_rows.items().at(row);
    AppLocations::ChatQuery query;
    query.name = group.displayName();
    query.type = ChatType::Group;
    // The local pointer keeps the router alive through the push, even if this view model goes away
    // meanwhile.
    const std::shared_ptr<AppRouter> router = m_router;
    router->push(AppLocations::chat(group.id, query));
}

} // namespace lanmere
