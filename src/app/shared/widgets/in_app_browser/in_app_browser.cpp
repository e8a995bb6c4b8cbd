#include "shared/widgets/in_app_browser/in_app_browser.h"

#include <QObject>
#include <QUrl>

#include "core/utils/link_utils.h"
#include "shared/utils/web_image_url.h"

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
    return LinkUtils::withWebScheme(url);
}

QCoro::Task<> InAppBrowser::open(QObject *context, QString url)
{
    // A copy, so replacing the presenter while a page is open is safe.
    const Presenter show = presenter();
    url = normalizedUrl(url);
    if (!show || !isWebUrl(QUrl(url)))
        co_return;
    QCoro::Task<> shown = show(context, std::move(url));
    co_await std::move(shown);
}

} // namespace lanmere
