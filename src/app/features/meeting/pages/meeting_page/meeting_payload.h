#pragma once

#include <QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <initializer_list>
#include <string_view>

namespace lanmere {

// Reading the meeting events of the socket: a frame's type, its payload (the "data" object
// when there is one, else the frame itself), and the payload's values as the events mean them.
namespace meeting_payload {

// The frame's "type" as text; empty when the frame is not an object or has none.
QString _extractEventType(const boost::json::value &frame);
// A copy of the frame's "data" when that is an object, else of the frame; empty when the
// frame is not an object.
boost::json::object _extractPayload(const boost::json::value &frame);

// One payload, owned.
class Fields
{
public:
    explicit Fields(boost::json::object payload) : m_payload(std::move(payload)) {}

    // The value's text form (a number as its digits); empty when absent or null.
    QString text(std::string_view key) const;
    // The first key present with a non-empty text form, else empty.
    QString firstText(std::initializer_list<std::string_view> keys) const;
    // Only the JSON true counts: "true" as text or 1 does not.
    bool isTrue(std::string_view key) const;
    const boost::json::object &object() const { return m_payload; }

private:
    boost::json::object m_payload;
};

} // namespace meeting_payload

} // namespace lanmere
