#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "core/services/api/chat_media.h"
#include "core/utils/timestamp.h"
#include "features/contacts/pages/common_group.h"

namespace lanmere {

// What opened a profile; fixed for the page's life.
struct UserProfileInputs
{
    QString userId; // the server's numeric id or the uuid, whichever the opener had
    std::optional<QString> name;
    std::optional<QString> avatar;
    std::optional<QString> chatId;
    bool embedded = false;

    // The opener's name, else "用户".
    QString nameOrDefault() const;
};

// What the profile page knows of the user; replaced as a whole on every change.
struct UserProfileState
{
    bool isBusy = false; // a chat or a call is being started
    bool isContact = false;
    QList<CommonGroup> commonGroups;
    std::optional<QString> username;
    std::optional<QString> nickname;
    std::optional<QString> bio;
    std::optional<QString> avatar; // absolute
    std::optional<QString> nicknameColor;
    std::optional<QString> premiumType;
    std::optional<QString> emojiAvatar;
    std::optional<QString> loadedUserId; // the server's id, once the profile loaded
    std::optional<QString> remark;
    bool isOnline = false;
    std::optional<Timestamp> lastSeen;
    bool isLoading = true;
    std::optional<QString> privateChatId;
    std::optional<ChatMediaCounts> mediaCounts;
    bool isMuted = false;
    bool isBlocked = false;
    bool isLoadingBlockStatus = true;

    // The id the block, contact, remark, clearing and card actions name: the loaded id once
    // known, else the opener's.
    QString targetId(const UserProfileInputs &inputs) const { return loadedUserId.value_or(inputs.userId); }
    // Socket frames about either id concern this profile.
    bool isAbout(const QString &userId, const UserProfileInputs &inputs) const
    {
        return userId == inputs.userId || (loadedUserId && userId == *loadedUserId);
    }
};

} // namespace lanmere
