#pragma once

#include <QString>
#include <QTest>

#include <boost/json/object.hpp>

#include <memory>

#include "core/services/api/websocket_service.h"
#include "core/utils/json/json_write.h"
#include "support/fake_backend.h"

namespace lanmere::testing {

// Sends the frame of that type from the server and waits until every handler of the type had
// it: a probe registered last for the type hears it after the others.
inline bool deliverFrame(WebSocketService &socket, FakeBackend &backend, const char *type, boost::json::object frame)
{
    frame["type"] = type;
    auto heard = std::make_shared<bool>(false);
    const QString probe =
        socket.registerHandler(QString::fromLatin1(type), [heard](const boost::json::object &) { *heard = true; });
    const bool sent = backend.sendTextToAll(json::writeString(frame)) == 1;
    const bool ok = sent && QTest::qWaitFor([&] { return *heard; });
    socket.unregisterHandler(probe);
    return ok;
}

} // namespace lanmere::testing
