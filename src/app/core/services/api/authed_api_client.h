#pragma once

#include <memory>

namespace lanmere {

class ApiClient;

// The session's REST client, as the clients below find it: held weakly, so it lives only as
// long as its provider keeps it. The provider installs each client it builds.
void installSessionApiClient(const std::shared_ptr<ApiClient> &session);

// A REST client of the caller's own, for work that must not share the session client's
// transfers or end (it ends when dropped or disposed), signing as the session: its requests
// carry the session's current token, held in memory, and a 401 goes through the session's
// one refresh. Without a live session client it carries no token.
std::shared_ptr<ApiClient> newAuthedApiClient();

} // namespace lanmere
