#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/one_shot.h"
#include "core/state/provider.h"

namespace lanmere {

// Sticker animations that live on the server: each http(s) file is fetched once through the
// network image cache, checked, and kept as a file of its own (named by a hash of its URL) in
// the cache folder, where the animation player reads it. The player reads whatever it is given,
// so only what passes the check reaches it: at most kMaxBytes of JSON holding one object with
// the keys an animation needs. A URL that failed is not asked for again while the client runs.
class StickerAnimationStore
{
public:
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;

    // "stickerAnimations" in the cache folder.
    static QString defaultFolder();
    explicit StickerAnimationStore(QString folder = defaultFolder());

    // The kept file of the animation, fetching it first when it is not kept yet; nothing for a
    // URL that is not http(s), a failed or refused download. Showings that ask at once share
    // one download.
    QCoro::Task<std::optional<QString>> load(QUrl url);
    // The kept file, when there is one, without fetching.
    std::optional<QString> kept(const QUrl &url) const;

    // A JSON object with the frame size ("w", "h"), the frame range ("ip", "op"), the rate
    // ("fr") as numbers and a list of layers ("layers").
    static bool isAnimation(const QByteArray &json);

private:
    QCoro::Task<std::optional<QString>> fetch(QUrl url, QString path);
    QString pathOf(const QUrl &url) const;

    QString m_folder;
    QHash<QString, std::shared_ptr<OneShot<std::optional<QString>>>> m_inFlight;
    QSet<QString> m_failed;
};

extern const Provider<StickerAnimationStore> stickerAnimationStoreProvider;

} // namespace lanmere
