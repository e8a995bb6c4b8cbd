/*
 * Holds the state of the browser page: address, title, loading progress and the drag that pulls
 * the panel down. Reports about the page come in through the load, progress, url and title methods
 * and go out as pageChanged. The drag methods change an offset from which the panel's scale and
 * the barrier's opacity are worked out.
 */
#include "shared/widgets/in_app_browser/in_app_browser_view_model.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

#include "core/state/provider_container.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

const QString InAppBrowserViewModel::kCopied = QStringLiteral("链接已拷贝");

InAppBrowserViewModel::InAppBrowserViewModel(QObject *parent) : ViewModel(parent) {}

InAppBrowserViewModel::~InAppBrowserViewModel() = default;

void InAppBrowserViewModel::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    // Cleared before setCurrentUrl, whose pageChanged then announces the new address and the empty
    // title together.
    m_pageTitle.clear();
    setCurrentUrl(url);
}

void InAppBrowserViewModel::setCurrentUrl(const QString &address)
{
    m_currentUrl = address;
    m_isSecure = address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    Q_EMIT pageChanged();
}

QString InAppBrowserViewModel::domainOf(const QString &address)
{
    const QUrl parsed(address, QUrl::StrictMode);
    const QString host = parsed.isValid() ? parsed.host() : QString();
    if (host.isEmpty())
        return address;
    return host.startsWith(QLatin1String("www.")) ? host.mid(4) : host;
}

double InAppBrowserViewModel::panelScale() const
{
    // Shrinks with the drag: an offset of 60 gives 0.97, and from 100 on it stays at 0.95.
    return std::clamp(1 - m_dragOffset / 2000, 0.95, 1.0);
}

double InAppBrowserViewModel::barrierOpacity() const
{
    if (!m_isDragging && m_dragOffset == 0)
        return kRestingBarrier;
    // Fades from 0.5 at the start of a drag: an offset of 150 gives 0.25, and from 210 on it stays
    // at 0.15.
    return std::clamp(1 - m_dragOffset / 300, 0.3, 1.0) / 2;
}

void InAppBrowserViewModel::loadStarted(const QUrl &url)
{
    m_isLoading = true;
    m_progress = 0;
    if (!url.isEmpty())
        m_currentUrl = url.toString();
    // Called even when the url was empty and the address is unchanged, because its pageChanged
    // also publishes the loading flag and progress set above.
    setCurrentUrl(m_currentUrl);
}

void InAppBrowserViewModel::loadEnded(const QUrl &url)
{
    m_isLoading = false;
    m_progress = 1;
    if (!url.isEmpty())
        m_currentUrl = url.toString();
    setCurrentUrl(m_currentUrl);
}

void InAppBrowserViewModel::progressReported(int percent)
{
    // Clamped before the comparison, so 130 after 100 counts as no change.
    const double progress = std::clamp(percent, 0, 100) / 100.0;
    if (progress == m_progress)
        return;
    m_progress = progress;
    Q_EMIT pageChanged();
}

void InAppBrowserViewModel::urlReported(const QUrl &url)
{
    if (url.isEmpty() || url.toString() == m_currentUrl)
        return;
    setCurrentUrl(url.toString());
}

void InAppBrowserViewModel::titleReported(const QString &title)
{
    // A page without a title of its own is given its address, without the scheme, as one.
    const QString shown = isAddressTitle(title, m_currentUrl) ? QString() : title;
    if (shown == m_pageTitle)
        return;
    m_pageTitle = shown;
    Q_EMIT pageChanged();
}

// Removing the scheme leaves "//" in front, which mid(2) cuts off. For host abc and path /x/, both
// "abc/x/" and "abc/x" count as the address, as does the full address itself.
bool InAppBrowserViewModel::isAddressTitle(const QString &title, const QString &address)
{
    const QUrl url(address);
    return !title.isEmpty()
           && (title == address || title == url.toString(QUrl::RemoveScheme).mid(2)
               || title == url.toString(QUrl::RemoveScheme | QUrl::StripTrailingSlash).mid(2));
}

void InAppBrowserViewModel::dragStarted()
{
    m_isDragging = true;
    Q_EMIT dragChanged();
}

void InAppBrowserViewModel::dragMoved(double delta)
{
    // The panel cannot be dragged above its resting place, nor further than kMaxDrag.
    m_dragOffset = std::clamp(m_dragOffset + delta, 0.0, kMaxDrag);
    Q_EMIT dragChanged();
}

void InAppBrowserViewModel::dragEnded(double velocity)
{
    // Either a long drag or a fast release closes. The offset is left as it is then, so the panel
    // does not jump back first.
    if (m_dragOffset > kCloseDistance || velocity > kCloseSpeed) {
        close();
        return;
    }
    m_dragOffset = 0;
    // barrierOpacity returns its resting value only when the offset is 0 and this flag is off, so
    // both are reset before the signal.
    m_isDragging = false;
    Q_EMIT dragChanged();
}

// Copies the address the page has reached, which may differ from the url it was opened with.
void InAppBrowserViewModel::copyLink()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_currentUrl);
    if (container())
        container()->read(appSnackBarProvider)->plain(kCopied, AppSnackBar::kCopiedShownFor);
}

// Only asks for the reload; the loading state changes in loadStarted.
void InAppBrowserViewModel::reload()
{
    Q_EMIT reloadRequested();
}

} // namespace lanmere
