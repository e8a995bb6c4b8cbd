#pragma once

#include <QQuickItem>

#include <chrono>

namespace lanmere::testing {

class ScreenFixture;

// How many different pictures an item's box showed in grabs of its window, taken until it has
// shown `wanted` or `limit` has passed. Lottie's player advances on its own real-time timer and
// render thread, so a moving animation is waited for, not timed: a frozen one never gets there,
// however long it is given, and a loaded machine only makes a moving one slower to count.
int shownPictures(ScreenFixture &screen, QQuickItem *item, int wanted,
                  std::chrono::milliseconds limit = std::chrono::seconds(30));

} // namespace lanmere::testing
