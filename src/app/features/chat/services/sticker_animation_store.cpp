/*
 * Fetches sticker animations from web addresses and keeps them as files named by a hash of the
 * address. A load goes through the file on disk, the set of failed addresses and the fetches in
 * progress, in that order, before it starts a fetch of its own. A fetch limits the size while data
 * arrives, then validates and writes the body off the calling thread. Callers get a file path or
 * nothing.
 */
#include "features/chat/services/sticker_animation_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStandardPaths>

#include <QCoroFuture>
#include <QCoroSignal>

#include <boost/json.hpp>

#include "core/state/provider_container.h"
#include "core/utils/off_thread.h"
#include "shared/utils/network_image_cache.h"
#include "shared/utils/web_image_url.h"

namespace lanmere {

namespace {

bool isNumber(const boost::json::object &object, const char *key)
{
    const boost::json::value *value = object.if_contains(key);
    return value && value->is_number();
}

// Checked off the UI thread, then written whole or not at all.
bool keep(const QByteArray &bytes, const QString &path)
{
    // Validation comes first, so a refused body doesn't even create the folder.
    if (!StickerAnimationStore::isAnimation(bytes) || !QDir().mkpath(QFileInfo(path).path()))
        return false;
    QSaveFile file(path);
    // A short write skips the commit, and QSaveFile then discards its temporary file, leaving
    // nothing new at the path.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QString StickerAnimationStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/stickerAnimations");
}

StickerAnimationStore::StickerAnimationStore(QString folder) : m_folder(std::move(folder)) {}

bool StickerAnimationStore::isAnimation(const QByteArray &json)
{
    // The size is checked before parsing, so an oversized body costs no parse.
    if (json.size() > kMaxBytes)
        return false;
    boost::system::error_code error;
    const boost::json::value value = boost::json::parse(std::string_view(json.constData(), json.size()), error);
    if (error || !value.is_object())
        return false;
    const boost::json::object &object = value.as_object();
    const boost::json::value *layers = object.if_contains("layers");
    // Only the presence and kind of these top-level members are checked; their values and the
    // contents of the layers aren't.
    return isNumber(object, "w") && isNumber(object, "h") && isNumber(object, "ip") && isNumber(object, "op")
           && isNumber(object, "fr") && layers && layers->is_array();
}

QString StickerAnimationStore::pathOf(const QUrl &url) const
{
    // Hashing the fully encoded address gives a fixed-length name free of characters a file system
    // would reject.
    const QByteArray hash = QCryptographicHash::hash(url.toString(QUrl::FullyEncoded).toUtf8(), QCryptographicHash::Sha256);
    return m_folder + u'/' + QString::fromLatin1(hash.toHex()) + QStringLiteral(".json");
}

std::optional<QString> StickerAnimationStore::kept(const QUrl &url) const
{
    if (!isWebUrl(url))
        return std::nullopt;
    const QString path = pathOf(url);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

QCoro::Task<std::optional<QString>> StickerAnimationStore::load(QUrl url)
{
    if (!isWebUrl(url))
        co_return std::nullopt;
    if (std::optional<QString> file = kept(url))
        co_return file;
    const QString key = url.toString(QUrl::FullyEncoded);
    // Checked after the disk, so a file that has since appeared is still found; otherwise a failed
    // address isn't requested again while it stays in this set.
    if (m_failed.contains(key))
        co_return std::nullopt;
    // Later callers wait for the running fetch and share its result, so one address is fetched
    // once at a time.
    if (std::shared_ptr<OneShot<std::optional<QString>>> running = m_inFlight.value(key))
        co_return co_await *running;
    auto shot = OneShot<std::optional<QString>>::create();
    // Registered before the first suspension of the fetch, or a second load could slip in and
    // start another.
    m_inFlight.insert(key, shot);
    QCoro::Task<std::optional<QString>> fetching = fetch(url, pathOf(url));
    const std::optional<QString> file = co_await std::move(fetching);
    // The bookkeeping is finished before the waiters are released, so one that loads again at once
    // finds the outcome and not a completed fetch.
    m_inFlight.remove(key);
    if (!file)
        m_failed.insert(key);
    shot->complete(file);
    co_return file;
}

QCoro::Task<std::optional<QString>> StickerAnimationStore::fetch(QUrl url, QString path)
{
    // The reply is released through deleteLater, since the coroutine may be resumed from inside
    // the reply's own finished signal.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(NetworkImageCache::shared().get(url),
                                                                         [](QNetworkReply *r) { r->deleteLater(); });
    if (!reply)
        co_return std::nullopt;
    // Refused as soon as it says, or shows, that it is too large.
    QNetworkReply *watched = reply.get();
    // An unknown total is reported as -1 and passes, leaving the received count to enforce the
    // limit.
    QObject::connect(watched, &QNetworkReply::downloadProgress, watched, [watched](qint64 received, qint64 total) {
        if (received > kMaxBytes || total > kMaxBytes)
            watched->abort();
    });
    QObject::connect(watched, &QNetworkReply::metaDataChanged, watched, [watched] {
        if (watched->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxBytes)
            watched->abort();
    });
    auto finished = qCoro(watched, &QNetworkReply::finished);
    co_await std::move(finished);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Integer division accepts 200 to 299; a reply without a status code reads as 0 and is
    // refused.
    if (reply->error() != QNetworkReply::NoError || status / 100 != 2)
        co_return std::nullopt;
    // Reading one byte past the limit lets the next check tell a body of exactly the limit from a
    // longer one.
    const QByteArray bytes = reply->read(kMaxBytes + 1);
    if (bytes.isEmpty() || bytes.size() > kMaxBytes)
        co_return std::nullopt;
    QFuture<bool> keeping = runOffThread([bytes, path] { return keep(bytes, path); });
    if (!co_await keeping)
        co_return std::nullopt;
    co_return path;
}

const Provider<StickerAnimationStore> stickerAnimationStoreProvider{
    "stickerAnimationStore", [](ProviderContainer &) { return std::make_shared<StickerAnimationStore>(); }};

} // namespace lanmere
