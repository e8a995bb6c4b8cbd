#pragma once

#include <QQuickItem>
#include <QString>

#include "support/screen_fixture.h"

namespace lanmere::testing {

// Clicks the keys of `keys` ("12.5", "d" for delete) on the wallet keypad named `keypad`;
// false when one cannot be clicked.
inline bool pressKeys(ScreenFixture &screen, const QString &keypad, const QString &keys)
{
    QQuickItem *pad = screen.find(keypad);
    if (!pad)
        return false;
    for (const QChar key : keys) {
        const QString name = QStringLiteral("key_") + (key == u'd' ? QStringLiteral("delete") : QString(key));
        const QList<QQuickItem *> found = screen.findAll(name, pad);
        if (found.isEmpty() || !screen.clickItem(found.first()))
            return false;
    }
    return true;
}

} // namespace lanmere::testing
