/*
 * Turns one socket frame into a patched copy of the contact list, leaving the list passed in
 * untouched. userStatus and userProfile read the frame's fields once and hand patchMatching a
 * function that rewrites a single row. patchMatching looks up the user id and applies that
 * function to the matching rows; a frame without an id ends there with no list.
 */
#include "contact_socket_patch.h"

#include <boost/json/object.hpp>

#include <functional>

#include "core/services/api/api_config.h"
#include "core/services/api/record_fields.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

using records::qText;

namespace {

std::optional<QList<ContactItem>> patchMatching(const QList<ContactItem> &contacts, const json::JsonFields &frame,
                                                const std::function<ContactItem(const ContactItem &)> &patch)
{
    const std::optional<QString> userId = qText(frame.optionalTextForm("user_id"));
    if (!userId)
        return std::nullopt;
    // A user id that matches no row gives an unchanged copy rather than nothing, so the caller
    // still sets its state.
    QList<ContactItem> patched = contacts;
    for (ContactItem &contact : patched) {
        if (contact.matchesUserId(*userId))
            contact = patch(contact);
    }
    return patched;
}

} // namespace

std::optional<QList<ContactItem>> ContactSocketPatch::userStatus(const QList<ContactItem> &contacts,
                                                                 const boost::json::object &frame, Timestamp now)
{
    json::JsonFields fields(frame);
    const bool isOnline = fields.boolean("is_online", false);
    // Without this stop, an unreadable is_online could be patched in as the false default and show
    // the contact as offline.
    if (!fields.ok())
        return std::nullopt;
    return patchMatching(contacts, fields, [isOnline, now](const ContactItem &contact) {
        ContactItem::Changes changes{.isOnline = isOnline};
        if (!isOnline)
            changes.lastSeen = now;
        return contact.copyWith(changes);
    });
}

std::optional<QList<ContactItem>> ContactSocketPatch::userProfile(const QList<ContactItem> &contacts,
                                                                  const boost::json::object &frame)
{
    const json::JsonFields fields(frame);
    std::optional<QString> newName = qText(fields.optionalTextForm("nickname"));
    if (!newName)
        newName = qText(fields.optionalTextForm("name"));
    std::optional<QString> avatar = qText(fields.optionalTextForm("avatar"));
    // An empty avatar skips the URL step, so it stays empty and can clear the picture.
    if (avatar && !avatar->isEmpty())
        avatar = ApiConfig::getMediaUrl(*avatar);
    const ContactItem::Changes common{
        .username = qText(fields.optionalTextForm("username")),
        .avatar = avatar,
        .bio = qText(fields.optionalTextForm("bio")),
        .emojiAvatar = qText(fields.optionalTextForm("emoji_avatar")),
        .nicknameColor = qText(fields.optionalTextForm("nickname_color")),
        .premiumType = qText(fields.optionalTextForm("premium_type")),
    };
    // The reference captures hold only because patchMatching calls the function before it returns;
    // a stored copy would outlive common and newName.
    return patchMatching(contacts, fields, [&common, &newName](const ContactItem &contact) {
        ContactItem::Changes changes = common;
        // For the nickname "Anna", a row with the remark "Mum" keeps its name, and one without a
        // remark becomes "Anna".
        const bool keepsName = !contact.remark.value_or(QString()).isEmpty() || !newName || newName->isEmpty();
        if (!keepsName)
            changes.name = newName;
        return contact.copyWith(changes);
    });
}

} // namespace lanmere
