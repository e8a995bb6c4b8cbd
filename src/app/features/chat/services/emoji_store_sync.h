#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "features/chat/services/custom_emoji_item.h"
#include "features/chat/services/emoji_store_data.h"

namespace lanmere {

class ApiClient;

// The server's copy of the emoji collections: one record per user at "/user/emoji-store",
// written whole with the version stamp it was based on. Every request goes out on a REST
// client of its own, and no failure reaches the caller.
class EmojiStoreSync
{
public:
    // The server's pack ids and favourite codes within their limits, its custom emojis
    // merged under the local ones, the local recent list, and the server's stamp (else the
    // local one). Nothing when the read fails in any way.
    static QCoro::Task<std::optional<EmojiStoreData>> fetchRemoteData(EmojiStoreData local);

    // Sends the local collections, within their limits.
    static QCoro::Task<> syncRemoteWithCurrentLocal();

    // Writes the lists, based on the local stamp. A conflict (envelope code 409 with the
    // server's record) on the first attempt is merged, the server's stamp kept, and sent
    // once more; the merged lists are not saved locally.
    static QCoro::Task<> syncRemoteWithRetry(std::shared_ptr<ApiClient> client, QStringList installedPackIds,
                                             QStringList favoriteCodes, QList<CustomEmojiItem> customEmojis,
                                             int attempt);

    // Local items over server items: a local item takes the place of the server's item of
    // the same id (keeping the server's creation time, and the server's path or remote URL
    // where it has none); newest first, within the limits.
    static QList<CustomEmojiItem> mergeCustomEmojis(const QList<CustomEmojiItem> &local,
                                                    const QList<CustomEmojiItem> &server);

    // Uploads a picture to "/upload/image"; its absolute media URL, or nothing on failure.
    static QCoro::Task<std::optional<QString>> uploadCustomEmojiAndGetUrl(QString filePath);
};

} // namespace lanmere
