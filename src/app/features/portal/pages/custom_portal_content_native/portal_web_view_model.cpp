/*
 * Takes a web view through a runtime check, a first load and later changes of address. Set-up
 * begins once the model is both active and attached, whichever comes last; a coroutine then asks
 * for the runtime version and passes the address on through viewUrl and loadRequested. The view's
 * own reports write to the same loading flag and error text as the checks made here.
 */
#include "features/portal/pages/custom_portal_content_native/portal_web_view_model.h"

#include <QPointer>
#include <QQmlEngine>

#include "core/platform/platform.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/portal/pages/custom_portal_content_native/portal_fallback_view_model.h"
#include "shared/utils/url_launcher.h"
#include "shared/utils/web_image_url.h"
#include "shared/widgets/in_app_browser/web_runtime.h"

namespace lanmere {

const QString PortalWebViewModel::kRuntimeMissing = QStringLiteral("当前电脑缺少 WebView2 运行环境");
const QString PortalWebViewModel::kLoadFailed = QStringLiteral("页面加载失败，可直接打开网站");
const QString PortalWebViewModel::kNoAddress = QStringLiteral("未配置可打开的网址");

PortalWebViewModel::PortalWebViewModel(QObject *parent) : ViewModel(parent) {}

PortalWebViewModel::~PortalWebViewModel() = default;

void PortalWebViewModel::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

QString PortalWebViewModel::normalizeUrl(const QString &text)
{
    return text.trimmed().isEmpty() ? QString() : PortalFallbackViewModel::normalizeUrl(text);
}

void PortalWebViewModel::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    const bool same = normalizeUrl(m_url) == normalizeUrl(url);
    m_url = url;
    Q_EMIT urlChanged();
    if (!m_started || same)
        return;
    // Without readiness the check runs again, for instance after a missing runtime. While a
    // version query is still waiting, initialize returns at once, and the running one reads the
    // new m_url afterwards.
    if (m_isReady)
        loadUrl(m_url, false);
    else
        initialize();
}

void PortalWebViewModel::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    startOnce();
}

void PortalWebViewModel::attach(ProviderContainer &container)
{
    // Set up as soon as the inputs are in: the view is part of a page, not a page itself.
    m_runtime = container.read(webRuntimeProvider);
    startOnce();
}

void PortalWebViewModel::startOnce()
{
    // m_started is never cleared, so turning active off and on again does not repeat the set-up.
    if (m_started || !m_active || !m_runtime)
        return;
    m_started = true;
    initialize();
}

void PortalWebViewModel::initialize()
{
    if (m_isInitializing || !m_runtime)
        return;
    // Set before the coroutine is called, because that runs at once and may clear the flag before
    // it returns.
    m_isInitializing = true;
    startDetached(runInitialize());
}

QCoro::Task<> PortalWebViewModel::runInitialize()
{
    const QPointer<PortalWebViewModel> self(this);
    // Reached, for example, when the runtime was found but the address was empty: the view exists,
    // m_isReady is still false, and only the load is left to do.
    if (m_controllerInitialized) {
        loadUrl(m_url, true);
        m_isInitializing = false;
        co_return;
    }
    // This copy keeps the runtime alive through the wait even if the model and its own reference
    // go away.
    const std::shared_ptr<WebRuntime> runtime = m_runtime;
    QCoro::Task<std::optional<QString>> asking = runtime->version(qmlEngine(this));
    const std::optional<QString> version = co_await std::move(asking);
    // The model may have been destroyed during the wait, so no member may be touched before this
    // test.
    if (!self)
        co_return;
    m_isInitializing = false;
    if (!version || version->trimmed().isEmpty()) {
        fail(kRuntimeMissing);
        co_return;
    }
    // The view is made now (white until the page paints) and reports to this model.
    m_controllerInitialized = true;
    Q_EMIT stateChanged();
    loadUrl(m_url, true);
}

void PortalWebViewModel::loadUrl(const QString &address, bool markReady)
{
    const QString normalized = normalizeUrl(address);
    if (normalized.isEmpty()) {
        // Leaves m_viewUrl and m_isReady as they were, so a page already shown keeps its address.
        fail(kNoAddress);
        return;
    }
    m_isLoading = true;
    m_errorMessage.clear();
    m_viewUrl = QUrl(normalized, QUrl::TolerantMode);
    Q_EMIT stateChanged();
    // Needed beside viewUrl: loading the same address again leaves that property equal, and a
    // binding would see no change.
    Q_EMIT loadRequested(m_viewUrl);
    m_isReady = m_isReady || markReady;
    Q_EMIT stateChanged();
}

void PortalWebViewModel::fail(const QString &message)
{
    m_isLoading = false;
    m_errorMessage = message;
    Q_EMIT stateChanged();
}

void PortalWebViewModel::loadingReported(bool loading)
{
    // After a failure the flag is already false, so a late "not loading" report changes nothing
    // and the message stays.
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT stateChanged();
}

void PortalWebViewModel::loadFailed()
{
    fail(kLoadFailed);
}

void PortalWebViewModel::openExternally()
{
    const QUrl address(normalizeUrl(m_url), QUrl::TolerantMode);
    if (isWebUrl(address))
        Platform::urlLauncher().openWebUrl(address);
}

} // namespace lanmere
