/*
 * Holds one user as stored, with optional members for what may be absent and a key derived from
 * the id.
 */
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "core/utils/isar_utils.h"
#include "core/utils/timestamp.h"

namespace lanmere {

// One stored user of the contact list, keyed by fastHash(id).
struct UserModel
{
    QString id;
    QString username;
    std::optional<QString> nickname;
    std::optional<QString> phone;
    std::optional<QString> avatar;
    std::optional<QString> bio;
    std::optional<QString> nicknameColor;
    std::optional<QString> emojiAvatar;
    std::optional<QString> premiumType;
    bool isOnline = false;
    std::optional<Timestamp> lastSeen;
    bool isContact = false;
    bool isBlocked = false;
    // Both times default to the moment of building, through separate clock reads, so they may
    // differ slightly.
    Timestamp createdAt = Timestamp::now();
    Timestamp updatedAt = Timestamp::now();

    // Computed on each call, so it follows any change to id.
    std::int64_t isarId() const { return fastHash(id); }

    friend bool operator==(const UserModel &, const UserModel &) = default;
};

} // namespace lanmere
