#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtTest>

#include "shared/widgets/avatar_crop_page.h"
#include "support/screen_fixture.h"

namespace lanmere::testing {

// The crop dialog's picture once it opened (a picked file is scaled off the UI thread first);
// an empty size while none opens.
inline QSize waitForCropPicture(ScreenFixture &screen, const AvatarCropDialogs &crops)
{
    const bool opened = QTest::qWaitFor([&] {
        screen.settle();
        return crops.state().has_value();
    }, 5000);
    return opened ? crops.state()->image.size() : QSize();
}

// Ends the open crop as the dialog does: with a small JPEG written at `path` (a file of the
// client's temporary folder), returned.
inline QString finishCropWithFile(ScreenFixture &screen, AvatarCropDialogs &crops, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage(QSize(64, 64), QImage::Format_RGB32).save(path, "jpeg");
    crops.finish(crops.state()->id, path);
    screen.settle();
    return path;
}

} // namespace lanmere::testing
