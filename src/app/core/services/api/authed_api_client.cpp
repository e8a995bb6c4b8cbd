#include "core/services/api/authed_api_client.h"

#include "core/services/api/api_client.h"
#include "core/services/api/token_storage.h"

namespace lanmere {

QCoro::Task<std::shared_ptr<ApiClient>> newAuthedApiClient()
{
    auto client = std::make_shared<ApiClient>();
    const TokenStorage::Read<QString> token = co_await TokenStorage::getToken();
    if (token.value && !token.value->isEmpty())
        client->setToken(*token.value);
    co_return client;
}

} // namespace lanmere
