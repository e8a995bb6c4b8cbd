#pragma once

#include <QList>
#include <QUrl>

#include "shared/utils/url_launcher.h"

namespace lanmere::testing {

// A launcher that opens nothing: it notes every address that passed the launcher's checks, in
// order, and answers `succeeds`.
class RecordingUrlLauncher final : public UrlLauncher
{
public:
    QList<QUrl> launched;
    bool succeeds = true;

protected:
    bool launch(const QUrl &url) override
    {
        launched.append(url);
        return succeeds;
    }
};

} // namespace lanmere::testing
