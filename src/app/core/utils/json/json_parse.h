#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <boost/json/fwd.hpp>

class QByteArray;
class QString;

namespace lanmere::json {

// Nesting deeper than this is refused: no record or frame comes near it.
inline constexpr std::size_t kDefaultMaxDepth = 64;

// Strict JSON (no comments, no trailing commas, valid UTF-8, nothing after the value) to a
// value; nothing on any error, nesting beyond `maxDepth` included. Never throws. Reals are
// read to the nearest double, so write() and parse() round-trip every finite real.
std::optional<boost::json::value> parse(std::string_view text, std::size_t maxDepth = kDefaultMaxDepth);
// The same, with the value and everything in it allocated from `storage`.
std::optional<boost::json::value> parse(std::string_view text, const boost::json::storage_ptr &storage,
                                        std::size_t maxDepth = kDefaultMaxDepth);
std::optional<boost::json::value> parseBytes(const QByteArray &utf8, std::size_t maxDepth = kDefaultMaxDepth);
std::optional<boost::json::value> parseText(const QString &text, std::size_t maxDepth = kDefaultMaxDepth);
std::optional<boost::json::value> parseText(const QString &text, const boost::json::storage_ptr &storage,
                                            std::size_t maxDepth = kDefaultMaxDepth);

} // namespace lanmere::json
