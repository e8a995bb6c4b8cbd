#pragma once

#include <QList>

#include <QCoroTask>

#include <boost/json/object.hpp>

#include <optional>

#include "features/chat/services/sticker_pack.h"

namespace lanmere {

// The sticker-pack catalogue from "/user/emoji-store/catalog", asked for once per run: the
// first answer (or, when it gives no usable pack, the built-in packs) stays for the rest of
// the run. Callers arriving while it is being fetched share that one request.
class EmojiStoreCatalog
{
public:
    // Never empty.
    static QCoro::Task<QList<StickerPack>> loadPackCatalog();

    // One pack of the catalogue, its texts trimmed and cut; nothing without an id, a name
    // or a sticker file, or when a member has the wrong shape.
    static std::optional<StickerPack> catalogPackFromJson(const boost::json::object &json);

    // Forgets the kept catalogue.
    static void resetForTesting();
};

} // namespace lanmere
