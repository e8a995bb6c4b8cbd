#pragma once

#include <boost/json/fwd.hpp>

#include <optional>
#include <string_view>

#include "core/utils/timestamp.h"

namespace lanmere {

// A wallet date that remembers how it came: a text with a zone is written back in UTC with
// "Z", one without as local time, so a message body read and written again keeps its form.
struct WalletTime
{
    Timestamp time;
    bool inUtc = false;

    // A date made here: local time.
    static WalletTime now() { return WalletTime{Timestamp::now(), false}; }
    // The strict ISO-8601 reader; nothing when the text does not read.
    static std::optional<WalletTime> parse(std::string_view text);

    boost::json::value toJson() const;

    friend bool operator==(const WalletTime &, const WalletTime &) = default;
};

} // namespace lanmere
