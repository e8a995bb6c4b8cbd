#pragma once

#include <QList>

#include "features/chat/services/sticker_pack.h"

namespace lanmere {

// The five packs the client ships, used whenever the catalogue gives none.
const QList<StickerPack> &builtInStickerPacks();

} // namespace lanmere
