#pragma once

#include <QString>

#include <boost/json/value.hpp>

#include <optional>

namespace lanmere {

// The media room credentials the server hands out with a call or a meeting. `userSig` is a
// secret: it stays inside this record and the adapter, never in a log, a text or a state.
struct RTCCredentials
{
    QString provider;
    qint64 sdkAppId = 0;
    QString userSig;
    QString rtcUserId;
    QString roomId;

    // Reads what it can: absent or mistyped texts are empty, a bad "sdk_app_id" is 0.
    static RTCCredentials fromJson(const boost::json::value &json);

    bool isValid() const;
};

// An id or number as the server may send it: an integer, or its numeric text.
std::optional<qint64> readIntegerOrNumericText(const boost::json::value *value);

} // namespace lanmere
