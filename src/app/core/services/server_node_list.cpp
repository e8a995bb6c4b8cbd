/*
 * Turns the downloaded text into a list of server nodes and sets the rules for comparing and
 * accepting them. decrypt yields the raw list, normalizeNodes cleans it and removes duplicates by
 * the key from normalizeNode, and isAcceptableNode judges a single node. The functions keep no
 * state.
 */
#include "server_node_list.h"

#include <QHostAddress>
#include <QSet>
#include <QUrl>

#include <boost/json.hpp>

#include "core/services/e2ee/crypto_primitives.h"
#include "core/utils/json/json_parse.h"

namespace lanmere::server_nodes {

namespace {

QString withoutOneTrailingSlash(QString text)
{
    if (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("https"))
        return 443;
    if (scheme == QLatin1String("http"))
        return 80;
    return -1;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::optional<QStringList> decrypt(const QByteArray &text, const QByteArray &key, const QByteArray &iv)
{
    // Trimmed first because decoding is strict: a line break at the end of the download would make
    // it fail.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> plain = crypto::aes256CbcDecrypt(key, iv, decoded.decoded);
    if (!plain)
        return std::nullopt;
    const std::optional<boost::json::value> parsed = json::parseBytes(*plain);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const boost::json::value *nodes = parsed->get_object().if_contains("nodes");
    if (!nodes || nodes->is_null())
        return std::nullopt;
    if (!nodes->is_array())
        return std::nullopt;
    QStringList list;
    for (const boost::json::value &entry : nodes->get_array()) {
        // An unusable entry is skipped and does not spoil the rest of the list.
        if (!entry.is_string())
            continue;
        const QString node = QString::fromUtf8(entry.get_string().data(), qsizetype(entry.get_string().size()));
        if (node.startsWith(QLatin1String("http")))
            list.append(node);
    }
    // An empty list is reported as nothing, just like an unreadable one.
    if (list.isEmpty())
        return std::nullopt;
    return list;
}

// Makes a key for comparing, not an address to connect to: path and query are dropped. "HTTPS",
// host "Node" and port 443 give the same key as "https" and "node" without a port, while port 8443
// stays in the key.
std::optional<QString> normalizeNode(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(withoutOneTrailingSlash(trimmed), QUrl::StrictMode);
    // Text that is no full URL still gets a key, its lower-case form, so equal entries match.
    if (!url.isValid() || url.host().isEmpty())
        return trimmed.toLower();
    const QString scheme = url.scheme().toLower();
    QString key = scheme + QLatin1String("://") + url.host().toLower();
    // port() is -1 when none is given. An unknown scheme also has -1 as its default, so its
    // explicit port is kept.
    if (url.port() >= 0 && url.port() != defaultPort(scheme))
        key += u':' + QString::number(url.port());
    return key;
}

QStringList normalizeNodes(const QStringList &nodes)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString &entry : nodes) {
        const QString trimmed = entry.trimmed();
        if (trimmed.isEmpty() || !trimmed.startsWith(QLatin1String("http")))
            continue;
        const std::optional<QString> key = normalizeNode(trimmed);
        if (!key || seen.contains(*key))
            continue;
        seen.insert(*key);
        // The first spelling wins and keeps its path and letter case; only the key is normalized.
        result.append(withoutOneTrailingSlash(trimmed));
    }
    return result;
}

bool isAcceptableNode(const QString &node, const QString &defaultServer)
{
    const QUrl url(node, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // Plain http passes only for this machine itself, or when the default server uses http too.
    return isLoopbackHost(url.host())
        || QUrl(defaultServer).scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

} // namespace lanmere::server_nodes
