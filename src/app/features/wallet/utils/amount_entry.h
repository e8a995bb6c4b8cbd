#pragma once

#include <QString>

namespace lanmere::amount_entry {

// The amount keypad's keys: "0" … "9", "." and "delete".
inline constexpr const char *kDelete = "delete";
inline constexpr const char *kPoint = ".";
// At most this many characters before the point, and two after it.
inline constexpr int kMaxWholeDigits = 8;
inline constexpr int kMaxDecimals = 2;

// The entry after one key: "delete" drops the last character; "." starts the decimals once
// ("0." on an empty entry); a digit is appended while its part has room. Leading zeros stay
// ("05" reads as 5). Any other key leaves the entry as it is.
QString applyKey(const QString &entry, const QString &key);

} // namespace lanmere::amount_entry
