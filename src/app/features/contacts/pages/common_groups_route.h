#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <QCoroTask>

#include "features/contacts/pages/common_group.h"

namespace lanmere {

class AppRouter;

// The groups as the page's `groups` input carries them.
QVariantList commonGroupsInput(const QList<CommonGroup> &groups);

// Opens the common-groups page on the standard page route, listing `groups` (in that order)
// shared with the user named `userName`. The task ends when the page leaves.
QCoro::Task<QVariant> openCommonGroupsPage(AppRouter &router, QList<CommonGroup> groups, QString userName);

} // namespace lanmere
