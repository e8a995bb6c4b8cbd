/*
 * Counts the distinct pictures of one item by hashing its box, clipped to the window, in repeated
 * grabs.
 */
#include "support/shown_pictures.h"

#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include "support/screen_fixture.h"

namespace lanmere::testing {

int shownPictures(ScreenFixture &screen, QQuickItem *item, int wanted, std::chrono::milliseconds limit)
{
    QSet<size_t> seen;
    QElapsedTimer waited;
    waited.start();
    while (seen.size() < wanted && waited.elapsed() < limit.count()) {
        const QImage window = screen.window().grabWindow();
        const QRect box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect()
                          & window.rect();
        // A box wholly outside the window adds nothing, and the wait goes on.
        if (!box.isEmpty()) {
            // One pixel format for every grab, so equal pictures hash alike.
            const QImage picture = window.copy(box).convertToFormat(QImage::Format_ARGB32);
            seen.insert(qHashBits(picture.constBits(), size_t(picture.sizeInBytes())));
        }
        QTest::qWait(15);
    }
    return int(seen.size());
}

} // namespace lanmere::testing
