#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>

#include "core/services/api/api_response.h"
#include "core/state/provider.h"

namespace lanmere {

class ApiClient;

// Reports a user, a channel or a moment to the server's moderation.
class ReportService
{
public:
    explicit ReportService(std::shared_ptr<ApiClient> client);

    // POST "/report" with "target_id", "target_type", "reason" and "description", in that
    // order; only the reply's code and message mean anything.
    QCoro::Task<ApiResponse<>> submit(QString targetId, QString targetType, QString reason, QString description);

private:
    std::shared_ptr<ApiClient> m_client;
};

// Over the shared REST client; rebuilt with it.
extern const Provider<ReportService> reportServiceProvider;

} // namespace lanmere
