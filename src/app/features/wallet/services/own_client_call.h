#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>
#include <utility>

#include "core/services/api/api_client.h"
#include "core/services/api/authed_api_client.h"
#include "features/wallet/services/wallet_service.h"

namespace lanmere {

// One wallet call on a REST client of its own, signing as the session; the client ends
// with the call. `call(service)` gives the call's task; an error escaping it becomes a failed
// reply with `failureText`.
template<typename Call>
auto onOwnClient(QString failureText, Call call) -> decltype(call(std::declval<WalletService &>()))
{
    using Reply = typename decltype(call(std::declval<WalletService &>()))::value_type;
    std::shared_ptr<ApiClient> client;
    try {
        client = newAuthedApiClient();
        WalletService service(client);
        auto asking = call(service);
        Reply reply = co_await std::move(asking);
        client->dispose();
        co_return reply;
    } catch (...) {
        // Nothing of ours throws; a failure from below still reaches the user as text.
    }
    if (client)
        client->dispose();
    co_return Reply(-1, failureText);
}

} // namespace lanmere
