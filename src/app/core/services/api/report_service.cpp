/*
 * Files a report as a single POST through the shared client and hands the client's reply back
 * unchanged.
 */
#include "core/services/api/report_service.h"

#include <boost/json/object.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/record_fields.h"
#include "core/state/provider_container.h"

namespace lanmere {

ReportService::ReportService(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

QCoro::Task<ApiResponse<>> ReportService::submit(QString targetId, QString targetType, QString reason,
                                                 QString description)
{
    using records::jsonText;
    // A boost::json::object keeps insertion order, so the order of these assignments is the order
    // of the keys sent.
    boost::json::object body;
    body["target_id"] = jsonText(targetId);
    body["target_type"] = jsonText(targetType);
    body["reason"] = jsonText(reason);
    body["description"] = jsonText(description);
    // The coroutine frame holds its own share of the client, so it stays alive across the await
    // even if the service is destroyed meanwhile.
    const std::shared_ptr<ApiClient> client = m_client;
    QCoro::Task<ApiResponse<>> posting = client->post("/report", boost::json::value(std::move(body)));
    co_return co_await std::move(posting);
}

const Provider<ReportService> reportServiceProvider{"reportService", [](ProviderContainer &container) {
    return std::make_shared<ReportService>(container.read(apiClientProvider));
}};

} // namespace lanmere
