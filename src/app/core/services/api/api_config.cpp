#include "api_config.h"

#include <QUrl>

#include "lanmere_build_config.h"

namespace lanmere {

namespace {

QString withoutOneTrailingSlash(QString url)
{
    if (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

QString initialServerUrl()
{
    const QString fromEnvironment = qEnvironmentVariable("LANMERE_SERVER_URL").trimmed();
    if (!fromEnvironment.isEmpty())
        return withoutOneTrailingSlash(fromEnvironment);
    return QString::fromUtf8(build::defaultServerUrl);
}

struct ConfigState
{
    std::optional<QString> serverUrl; // set on first use
    QList<BaseUrlUpdatable *> clients;
    ApiConfig::FailoverHandler failoverHandler;
};

ConfigState &state()
{
    static ConfigState instance;
    return instance;
}

QString &currentServerUrl()
{
    auto &url = state().serverUrl;
    if (!url)
        url = initialServerUrl();
    return *url;
}

} // namespace

QString ApiConfig::serverUrl()
{
    return currentServerUrl();
}

QString ApiConfig::apiBaseUrl()
{
    return currentServerUrl() + QStringLiteral("/api/v1");
}

void ApiConfig::registerClient(BaseUrlUpdatable *client)
{
    state().clients.append(client);
}

void ApiConfig::unregisterClient(BaseUrlUpdatable *client)
{
    state().clients.removeOne(client);
}

void ApiConfig::updateServer(const QString &url)
{
    const QString next = withoutOneTrailingSlash(url);
    if (next == currentServerUrl())
        return;
    currentServerUrl() = next;
    const auto clients = state().clients;
    for (BaseUrlUpdatable *client : clients) {
        if (state().clients.contains(client))
            client->updateBaseUrl(next);
    }
}

QString ApiConfig::wsUrl()
{
    QString url = currentServerUrl();
    if (const auto at = url.indexOf(QLatin1String("https://")); at >= 0)
        url.replace(at, 8, QStringLiteral("wss://"));
    if (const auto at = url.indexOf(QLatin1String("http://")); at >= 0)
        url.replace(at, 7, QStringLiteral("ws://"));
    return url + QStringLiteral("/api/v1/ws");
}

QString ApiConfig::getMediaUrl(const std::optional<QString> &value)
{
    if (!value)
        return {};
    QString text = value->trimmed();
    text.replace(u'\\', u'/');
    if (text.isEmpty())
        return {};
    if (text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("undefined"), Qt::CaseInsensitive) == 0)
        return {};
    if (text.startsWith(QLatin1String("//")))
        return QStringLiteral("https:") + text;

    const QString server = currentServerUrl();
    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://")))
        return text.startsWith(u'/') ? server + text : server + u'/' + text;

    const QUrl url(text);
    const QString host = url.host();
    if (!url.isValid() || host.isEmpty())
        return text;
    const QString path = url.path(QUrl::FullyEncoded);
    const bool rebase = host == QUrl(server).host() || host == QLatin1String("localhost")
        || host == QLatin1String("127.0.0.1") || (path.startsWith(QLatin1String("/uploads/")) && isPrivateHost(host));
    if (!rebase)
        return text;
    QString rebased = server + (path.startsWith(u'/') ? path : u'/' + path);
    if (const QString query = url.query(QUrl::FullyEncoded); !query.isEmpty())
        rebased += u'?' + query;
    return rebased;
}

bool ApiConfig::isPrivateHost(const QString &host)
{
    if (host.startsWith(QLatin1String("192.168.")) || host.startsWith(QLatin1String("10.")))
        return true;
    const auto parts = host.split(u'.');
    if (parts.size() != 4)
        return false;
    bool firstOk = false;
    bool secondOk = false;
    const int first = parts[0].toInt(&firstOk);
    const int second = parts[1].toInt(&secondOk);
    return firstOk && secondOk && first == 172 && second >= 16 && second <= 31;
}

void ApiConfig::setFailoverHandler(FailoverHandler handler)
{
    state().failoverHandler = std::move(handler);
}

QCoro::Task<std::optional<QString>> ApiConfig::failoverFromCurrentNode(QString failedUrl)
{
    const auto handler = state().failoverHandler;
    if (!handler)
        co_return std::nullopt;
    const QString trimmed = failedUrl.trimmed();
    co_return co_await handler(trimmed.isEmpty() ? currentServerUrl() : trimmed);
}

void ApiConfig::resetForTesting()
{
    state() = ConfigState{};
}

} // namespace lanmere
