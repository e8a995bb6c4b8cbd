#pragma once

#include <QString>

#include <boost/json/object.hpp>

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

// An emoji the user made from a picture. The record travels through the server to the
// user's other devices, so `path` may name another computer's file: only a path inside this
// device's custom emoji folder counts as a local file.
struct CustomEmojiItem
{
    QString id;
    QString path; // the local copy, or the remote URL when there is none
    std::optional<QString> remoteUrl;
    Timestamp createdAt;
    // The time was read with a zone: it is written back in UTC, as it came.
    bool createdAtInUtc = false;

    // `path` lies inside this device's custom emoji folder.
    bool hasLocalPath() const;
    // What to show: the local file; else the remote URL; else `path` as a media reference,
    // never as a local file.
    QString displayPath() const;
    // Kept on reading: something to show.
    bool isUsable() const;

    boost::json::object toJson() const;
    static CustomEmojiItem fromJson(const boost::json::object &json);

    friend bool operator==(const CustomEmojiItem &, const CustomEmojiItem &) = default;
};

} // namespace lanmere
