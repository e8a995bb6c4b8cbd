#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

#include "core/services/api/api_response.h"
#include "features/contacts/pages/common_group.h"

namespace lanmere {

class ApiClient;

// GET "/user/<userId>/common-groups": the groups of its "data.groups" that can be read (see
// CommonGroup::readList); none when the reply carries no list. A payload that is not an object
// fails as the client's unexpected failure.
QCoro::Task<ApiResponse<QList<CommonGroup>>> fetchCommonGroups(std::shared_ptr<ApiClient> client, QString userId);

} // namespace lanmere
