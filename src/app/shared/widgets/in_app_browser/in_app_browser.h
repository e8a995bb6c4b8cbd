#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

class QObject;

namespace lanmere {

// The in-app browser page, shown over the calling screen. The UI installs how the page is
// presented; open() completes when the page is closed.
class InAppBrowser
{
public:
    // Shows the page for an http(s) URL over `context`'s window and completes when it closes.
    using Presenter = std::function<QCoro::Task<>(QObject *context, QString url)>;

    static void setPresenter(Presenter presenter);

    // The URL with a web scheme: "http://" or "https://" in any letter case is kept (in lower
    // case), anything else gets "https://" in front.
    static QString normalizedUrl(const QString &url);

    // Completes at once when no presenter is installed (no UI to show it in) and when the
    // normalised URL is not http(s) with a host: nothing else is ever shown.
    static QCoro::Task<> open(QObject *context, QString url);
};

} // namespace lanmere
