#include "in_app_browser.h"

#include <QObject>

namespace lanmere {

namespace {

InAppBrowser::Presenter &presenter()
{
    static InAppBrowser::Presenter installed;
    return installed;
}

} // namespace

void InAppBrowser::setPresenter(Presenter value)
{
    presenter() = std::move(value);
}

QString InAppBrowser::normalizedUrl(const QString &url)
{
    if (url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://")))
        return url;
    return QStringLiteral("https://") + url;
}

QCoro::Task<> InAppBrowser::open(QObject *context, QString url)
{
    // A copy, so replacing the presenter while a page is open is safe.
    const Presenter show = presenter();
    if (show)
        co_await show(context, normalizedUrl(url));
}

} // namespace lanmere
