#pragma once

#include <QList>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/utils/timestamp.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere {

// What the realtime socket's contact frames do to the list. Every row whose id or uuid
// equals the frame's "user_id" (as text) is patched; the others are kept as they are. Both
// give nothing for a frame that names no user.
class ContactSocketPatch
{
public:
    // "user_status": is_online (null: false); going offline stamps lastSeen with `now`.
    // Nothing as well when "is_online" is neither a bool nor null.
    static std::optional<QList<ContactItem>> userStatus(const QList<ContactItem> &contacts,
                                                        const boost::json::object &frame, Timestamp now);
    // "user_profile": the name ("nickname", else "name") unless the row has a remark or the
    // new name is empty; username, bio, nickname colour, emoji and tier when present; an
    // avatar made absolute, an empty one clearing it.
    static std::optional<QList<ContactItem>> userProfile(const QList<ContactItem> &contacts,
                                                         const boost::json::object &frame);
};

} // namespace lanmere
