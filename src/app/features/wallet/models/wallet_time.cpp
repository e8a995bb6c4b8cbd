/*
 * Reads a date together with whether its text named a zone, and lets that flag choose the written
 * form.
 */
#include "wallet_time.h"

#include <boost/json/value.hpp>

#include <string>

namespace lanmere {

std::optional<WalletTime> WalletTime::parse(std::string_view text)
{
    bool namedZone = false;
    const std::optional<Timestamp> time = Timestamp::parseIso8601(text, namedZone);
    if (!time)
        return std::nullopt;
    return WalletTime{*time, namedZone};
}

boost::json::value WalletTime::toJson() const
{
    const std::string text = inUtc ? time.toIso8601Utc() : time.toIso8601();
    // The JSON value copies the characters, so the local string may end here.
    return boost::json::value(boost::json::string_view(text));
}

} // namespace lanmere
