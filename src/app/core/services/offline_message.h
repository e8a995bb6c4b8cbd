#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

// Stored as the position number; an unknown number reads as text.
enum class OfflineMessageType { Text, Image, Video, File, Voice };

enum class OfflineMessageSendResult { Success, Retry, PermanentFailure };

// One message waiting in the offline queue. Its JSON keys are the field names; the JSON is
// the persisted form, so it must stay readable across versions.
struct OfflineMessage
{
    QString id; // the optimistic item's local id, sent as the message id
    QString chatId;
    OfflineMessageType type = OfflineMessageType::Text;
    std::optional<QString> content;
    std::optional<QString> localPath;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
    std::optional<std::int64_t> duration;
    std::optional<QString> fileName;
    Timestamp createdAt;
    std::int64_t retryCount = 0; // failed tries so far, across runs and restarts

    // Every key present, absent values as null, "createdAt" as local time without a zone.
    boost::json::object toJson() const;
    // Nothing when "id", "chatId" or "createdAt" is missing or any value has the wrong kind.
    static std::optional<OfflineMessage> fromJson(const boost::json::value &json);

    friend bool operator==(const OfflineMessage &, const OfflineMessage &) = default;
};

} // namespace lanmere
