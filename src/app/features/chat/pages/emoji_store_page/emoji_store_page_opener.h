#pragma once

#include <QCoroTask>

namespace lanmere {

class AppRouter;

// Pushes the emoji store page on `initialTab` (0 the shop, 1 the user's packs, 2 the custom
// emoji); ends when the page has closed, so the opener can reload what the page changed.
QCoro::Task<> openEmojiStorePage(AppRouter &router, int initialTab);

} // namespace lanmere
