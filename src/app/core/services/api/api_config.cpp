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
    QString serverHost; // serverUrl's host as QUrl normalises it, parsed whenever serverUrl is set
    QList<BaseUrlUpdatable *> clients;
    ApiConfig::FailoverHandler failoverHandler;
};

ConfigState &state()
{
    static ConfigState instance;
    return instance;
}

void setServerUrl(QString url)
{
    ConfigState &s = state();
    s.serverHost = QUrl(url).host();
    s.serverUrl = std::move(url);
}

const QString &currentServerUrl()
{
    if (!state().serverUrl)
        setServerUrl(initialServerUrl());
    return *state().serverUrl;
}

const QString &currentServerHost()
{
    currentServerUrl();
    return state().serverHost;
}

// Host names of lower-case letters, digits and '-' in labels of 1 to 63 characters, the
// first starting with a letter, no "--" (so no IDNA label), no empty label and no trailing
// dot: QUrl accepts them and gives them back unchanged.
bool isPlainHostName(QStringView host)
{
    if (host.isEmpty() || host.size() > 253 || host.front() < u'a' || host.front() > u'z' || host.contains(u"--"))
        return false;
    qsizetype labelStart = 0;
    for (qsizetype i = 0; i <= host.size(); ++i) {
        if (i < host.size() && host[i] != u'.') {
            const QChar c = host[i];
            if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'))
                return false;
            continue;
        }
        const qsizetype length = i - labelStart;
        if (length < 1 || length > 63 || host[labelStart] == u'-' || host[i - 1] == u'-')
            return false;
        labelStart = i + 1;
    }
    return true;
}

// Four decimal parts from 0 to 255 without leading zeros: the one address form QUrl keeps as
// written.
bool isCanonicalIpv4(QStringView host)
{
    int parts = 0;
    qsizetype at = 0;
    while (at < host.size() && parts < 4) {
        const qsizetype start = at;
        int value = 0;
        while (at < host.size() && at - start < 3 && host[at] >= u'0' && host[at] <= u'9')
            value = value * 10 + (host[at++].unicode() - u'0');
        const qsizetype digits = at - start;
        if (digits == 0 || (digits > 1 && host[start] == u'0') || value > 255)
            return false;
        ++parts;
        if (parts < 4 && (at == host.size() || host[at++] != u'.'))
            return false;
    }
    return parts == 4 && at == host.size();
}

// Unreserved and sub-delimiter characters, ':', '@' and '/': QUrl passes them through paths,
// queries and fragments unchanged.
bool isPlainUrlCharacter(QChar c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    switch (c.unicode()) {
    case u'-': case u'.': case u'_': case u'~': case u'!': case u'$': case u'&': case u'\'':
    case u'(': case u')': case u'*': case u'+': case u',': case u';': case u'=': case u':':
    case u'@': case u'/':
        return true;
    default:
        return false;
    }
}

// The parts of an http(s) URL that decide its re-basing, as QUrl would read them.
struct MediaUrlParts
{
    QStringView host;
    QStringView path; // fully encoded
    QStringView query; // fully encoded, without the "?"
};

// The parts read from the text itself, when it is plain enough that this gives what QUrl
// gives: a plain host name or canonical address, a port up to 65535, and plain characters
// after it. Anything else gives nothing and is left to QUrl.
std::optional<MediaUrlParts> readPlainUrl(QStringView url)
{
    MediaUrlParts parts;
    qsizetype at = url.indexOf(u"//") + 2;
    const qsizetype hostStart = at;
    while (at < url.size() && url[at] != u':' && url[at] != u'/' && url[at] != u'?' && url[at] != u'#')
        ++at;
    parts.host = url.sliced(hostStart, at - hostStart);
    if (!isPlainHostName(parts.host) && !isCanonicalIpv4(parts.host))
        return std::nullopt;
    if (at < url.size() && url[at] == u':') {
        const qsizetype portStart = ++at;
        int port = 0;
        while (at < url.size() && at - portStart < 5 && url[at] >= u'0' && url[at] <= u'9')
            port = port * 10 + (url[at++].unicode() - u'0');
        if (port > 65535)
            return std::nullopt;
    }
    const qsizetype pathStart = at;
    while (at < url.size() && isPlainUrlCharacter(url[at]))
        ++at;
    parts.path = url.sliced(pathStart, at - pathStart);
    if (!parts.path.isEmpty() && parts.path.front() != u'/')
        return std::nullopt;
    if (at < url.size() && url[at] == u'?') {
        const qsizetype queryStart = ++at;
        while (at < url.size() && (isPlainUrlCharacter(url[at]) || url[at] == u'?'))
            ++at;
        parts.query = url.sliced(queryStart, at - queryStart);
    }
    if (at < url.size() && url[at] == u'#') {
        while (at < url.size() && (isPlainUrlCharacter(url[at]) || url[at] == u'?' || url[at] == u'#'))
            ++at;
    }
    if (at != url.size())
        return std::nullopt;
    return parts;
}

bool isPrivateHost(QStringView host)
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

// The URL onto the current server when its host is the server's, a loopback one, or a
// private one serving uploads; otherwise the text unchanged.
QString rebasedOrKept(const QString &text, const MediaUrlParts &url)
{
    const bool rebase = url.host == currentServerHost() || url.host == QLatin1String("localhost")
        || url.host == QLatin1String("127.0.0.1")
        || (url.path.startsWith(QLatin1String("/uploads/")) && isPrivateHost(url.host));
    if (!rebase)
        return text;
    QString rebased = currentServerUrl();
    if (!url.path.startsWith(u'/'))
        rebased += u'/';
    rebased += url.path;
    if (!url.query.isEmpty()) {
        rebased += u'?';
        rebased += url.query;
    }
    return rebased;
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
    setServerUrl(next);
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
    // Folding keeps the length, so only texts of the right length need comparing.
    if ((text.size() == 4 && text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        || (text.size() == 9 && text.compare(QLatin1String("undefined"), Qt::CaseInsensitive) == 0))
        return {};
    if (text.startsWith(QLatin1String("//")))
        return QStringLiteral("https:") + text;

    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://"))) {
        const QString &server = currentServerUrl();
        return text.startsWith(u'/') ? server + text : server + u'/' + text;
    }

    // Most URLs are plain enough for their text to show what QUrl would read; only the others
    // are parsed.
    if (const std::optional<MediaUrlParts> plain = readPlainUrl(text))
        return rebasedOrKept(text, *plain);
    const QUrl url(text);
    const QString host = url.host();
    if (!url.isValid() || host.isEmpty())
        return text;
    const QString path = url.path(QUrl::FullyEncoded);
    const QString query = url.query(QUrl::FullyEncoded);
    return rebasedOrKept(text, MediaUrlParts{host, path, query});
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
