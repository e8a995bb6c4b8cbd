/*
 * Recognises strict-encryption failures by fixed phrases inside the error text and rewrites one of
 * them for display.
 */
#include "features/chat/utils/strict_crypto_error.h"

#include <QStringList>

#include <algorithm>

namespace lanmere {

namespace {

// Shared by both functions, so the text that gets replaced also counts as a strict-encryption
// error.
const QString kModeSyncing = QStringLiteral("消息加密模式正在同步");

} // namespace

bool isStrictCryptoError(const QString &text)
{
    static const QStringList kMarkers{QStringLiteral("严格加密模式下"), QStringLiteral("端到端加密"),
                                      QStringLiteral("加密设备"),       QStringLiteral("设备公钥"),
                                      QStringLiteral("加密版本"),       QStringLiteral("数据库未升级"),
                                      QStringLiteral("设备密钥"),       kModeSyncing};
    return std::any_of(kMarkers.cbegin(), kMarkers.cend(), [&](const QString &marker) { return text.contains(marker); });
}

QString strictCryptoDisplayMessage(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The phrase may stand anywhere; the whole text is then replaced, not only the phrase.
    if (trimmed.contains(kModeSyncing))
        return QStringLiteral("严格加密配置刚刚发生变化，正在校验双方设备密钥。请双方重新登录后再重试。");
    return trimmed;
}

} // namespace lanmere
