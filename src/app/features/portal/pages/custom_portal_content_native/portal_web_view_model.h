#pragma once

#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/ui/view_model.h"

namespace lanmere {

class WebRuntime;

// The portal's website in a web view: the runtime check and first load (one at a time), later
// loads when the configured address changes, the view's loading and error reports, and the
// external-open card with its message when the runtime is missing, nothing is configured or
// the page cannot be loaded. The view follows `viewUrl` and reports back; once shown, it stays.
class PortalWebViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    // Set up once active (and attached): the portal may be built before it shows.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool controllerInitialized READ controllerInitialized NOTIFY stateChanged)
    Q_PROPERTY(bool isReady READ isReady NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QUrl viewUrl READ viewUrl NOTIFY stateChanged)
    Q_PROPERTY(QString openTip READ openTip CONSTANT)
public:
    static const QString kRuntimeMissing; // "当前电脑缺少 WebView2 运行环境"
    static const QString kLoadFailed;     // "页面加载失败，可直接打开网站"
    static const QString kNoAddress;      // "未配置可打开的网址"

    explicit PortalWebViewModel(QObject *parent = nullptr);
    ~PortalWebViewModel() override;

    const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    const QString &url() const { return m_url; }
    // A new address for the same view: nothing when it normalises to the one shown; loaded
    // in the view once it shows, else the set-up runs again.
    void setUrl(const QString &url);
    bool active() const { return m_active; }
    void setActive(bool active);

    bool controllerInitialized() const { return m_controllerInitialized; }
    bool isInitializing() const { return m_isInitializing; }
    bool isReady() const { return m_isReady; }
    bool isLoading() const { return m_isLoading; }
    bool hasError() const { return !m_errorMessage.isEmpty(); }
    const QString &errorMessage() const { return m_errorMessage; }
    // The address last given to the view (a view made later starts there).
    const QUrl &viewUrl() const { return m_viewUrl; }
    QString openTip() const { return QStringLiteral("在系统浏览器打开"); }

    // Trimmed; an empty text stays empty; "http://" or "https://" in any letter case is kept
    // (in lower case), anything else gets "https://" in front.
    static QString normalizeUrl(const QString &text);

    // The runtime check and the first load; returns at once while one runs.
    Q_INVOKABLE void initialize();
    // The view's reports: loading or not, and a page that failed to load.
    Q_INVOKABLE void loadingReported(bool loading);
    Q_INVOKABLE void loadFailed();
    // The normalised address to the system browser, when it is http(s) with a host.
    Q_INVOKABLE void openExternally();

Q_SIGNALS:
    void titleChanged();
    void urlChanged();
    void activeChanged();
    void stateChanged();
    // The view is to load `url` (again, when it is the one it shows).
    void loadRequested(const QUrl &url);

protected:
    void attach(ProviderContainer &container) override;

private:
    QCoro::Task<> runInitialize();
    void loadUrl(const QString &address, bool markReady);
    void fail(const QString &message);
    void startOnce();

    std::shared_ptr<WebRuntime> m_runtime;
    QString m_title;
    QString m_url;
    bool m_active = true;
    bool m_started = false;
    bool m_controllerInitialized = false;
    bool m_isInitializing = false;
    bool m_isReady = false;
    bool m_isLoading = true;
    QString m_errorMessage;
    QUrl m_viewUrl;
};

} // namespace lanmere
