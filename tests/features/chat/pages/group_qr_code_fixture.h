#pragma once

#include <QQuickItem>
#include <QQuickWindow>

#include "core/platform/qr_picture_reader.h"
#include "support/screen_fixture.h"

namespace lanmere::testing {

// The group QR code page with these inputs, loaded over a fixture of the test's.
inline bool loadGroupQrCode(ScreenFixture &screen, const QString &name, const QString &inviteCode,
                            int memberCount = 12, const QVariant &avatar = QVariant())
{
    return screen.load(QStringLiteral("Lanmere.Chat"), QStringLiteral("GroupQrCodePage"),
                       {{QStringLiteral("name"), name},
                        {QStringLiteral("avatar"), avatar},
                        {QStringLiteral("memberCount"), memberCount},
                        {QStringLiteral("inviteCode"), inviteCode}});
}

// What ZXing reads in the window's pixels under `item` (at the window's own scale).
inline QStringList decodeShown(ScreenFixture &screen, QQuickItem *item)
{
    const QImage window = screen.window().grabWindow();
    const qreal ratio = window.width() / qreal(screen.window().width());
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect pixels(qRound(area.x() * ratio), qRound(area.y() * ratio), qRound(area.width() * ratio),
                       qRound(area.height() * ratio));
    return qr_picture_reader::readImage(window.copy(pixels));
}

} // namespace lanmere::testing
