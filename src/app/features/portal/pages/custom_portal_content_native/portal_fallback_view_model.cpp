/*
 * Holds the title, address and error line of a card, and hands the address to the system browser
 * on request. The three setters share one helper, which stores a changed value and then raises one
 * signal for all of them. The address is kept as it was given and normalised only on opening.
 */
#include "features/portal/pages/custom_portal_content_native/portal_fallback_view_model.h"

#include <QUrl>

#include "core/platform/platform.h"
#include "core/utils/link_utils.h"
#include "shared/utils/url_launcher.h"

namespace lanmere {

const QString PortalFallbackViewModel::kUntitled = QStringLiteral("打开网站");
const QString PortalFallbackViewModel::kOpenText = QStringLiteral("直接打开");

PortalFallbackViewModel::PortalFallbackViewModel(QObject *parent) : ViewModel(parent) {}

PortalFallbackViewModel::~PortalFallbackViewModel() = default;

void PortalFallbackViewModel::set(QString &field, const QString &value)
{
    // Setting an equal value stays silent, so QML bindings are not evaluated again for nothing.
    if (field == value)
        return;
    field = value;
    Q_EMIT inputsChanged();
}

void PortalFallbackViewModel::setTitle(const QString &title)
{
    set(m_title, title);
}

void PortalFallbackViewModel::setUrl(const QString &url)
{
    set(m_url, url);
}

void PortalFallbackViewModel::setErrorMessage(const QString &errorMessage)
{
    set(m_errorMessage, errorMessage);
}

QString PortalFallbackViewModel::normalizeUrl(const QString &text)
{
    return LinkUtils::withWebScheme(text.trimmed());
}

void PortalFallbackViewModel::openPortal()
{
    // An address that does not parse is refused by the launcher's own checks.
    Platform::urlLauncher().openWebUrl(QUrl(normalizeUrl(m_url), QUrl::TolerantMode));
}

} // namespace lanmere
