#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include <boost/json/fwd.hpp>

namespace lanmere {

// The published state of the realtime socket.
enum class WSConnectionState { Disconnected, Connecting, Connected, Reconnecting };

// One frame the client sends: {"type": …, "seq": …, "data": {…}}, "seq" and "data" only
// when present.
struct WSMessage
{
    QString type;
    std::optional<std::int64_t> seq;
    std::shared_ptr<const boost::json::object> data; // none: no "data" member

    static WSMessage ofType(QString type);
    static WSMessage withData(QString type, boost::json::object data);

    boost::json::object toJson() const;
    QString toJsonString() const;
};

// A frame from the server as the handlers see it: its "type" and the whole decoded object.
struct WSIncomingFrame
{
    QString type;
    std::shared_ptr<const boost::json::object> object;

    // Nothing for text that is not a JSON object, a "type" that is not text or a "seq" that
    // is not an integer. A missing (or null) "type" is the empty type.
    static std::optional<WSIncomingFrame> decode(const QString &text);
};

} // namespace lanmere
