/*
 * Turns a typed secret into two separate digests: a plain hash for the server and a salted, slow
 * one for the device's secure store. keepSecretDigest() derives through storedSecretDigest() and
 * then writes the text; matchesStoredDigest() repeats the derivation with the salt and count read
 * back from that text. Because the text carries its own count, kIterations can change while older
 * entries still match.
 */
#include "features/settings/pages/privacy_settings_page/secret_digest.h"

#include <QCryptographicHash>
#include <QStringList>

#include <QCoroFuture>

#include "core/platform/secure_store.h"
#include "core/services/e2ee/crypto_primitives.h"
#include "core/utils/off_thread.h"

namespace lanmere {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 210000;
constexpr int kSaltSize = 16;

QByteArray derive(const QString &typed, const QByteArray &salt, int iterations)
{
    return crypto::pbkdf2HmacSha256(typed.toUtf8(), salt, iterations, crypto::kSha256Size);
}

} // namespace

QString passwordWireDigest(const QString &typed)
{
    return QString::fromLatin1(QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QCoro::Task<QString> storedSecretDigest(QString typed)
{
    // The text is moved into the lambda, so the worker owns it and needs nothing of the caller's.
    QFuture<QString> deriving = runOffThread([typed = std::move(typed)]() -> QString {
        const QByteArray salt = crypto::randomBytes(kSaltSize);
        if (salt.size() != kSaltSize)
            return {};
        const QByteArray hash = derive(typed, salt, kIterations);
        if (hash.isEmpty())
            return {};
        // Base64 has no '$', so splitting at it gives back exactly these four parts.
        return QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                           QString::fromLatin1(hash.toBase64())}
            .join(u'$');
    });
    co_return co_await deriving;
}

bool matchesStoredDigest(const QString &typed, const QString &stored)
{
    const QStringList parts = stored.split(u'$');
    bool counted = false;
    const int iterations = parts.size() == 4 ? parts.at(1).toInt(&counted) : 0;
    if (parts.size() != 4 || parts.at(0) != kScheme || !counted || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray hash = QByteArray::fromBase64(parts.at(3).toLatin1());
    // A failed derivation is an empty array, so an empty stored hash is refused before the two are
    // compared.
    return !hash.isEmpty() && crypto::constantTimeEquals(derive(typed, salt, iterations), hash);
}

QCoro::Task<bool> keepSecretDigest(SecureStore &store, QString key, QString typed)
{
    QCoro::Task<QString> deriving = storedSecretDigest(std::move(typed));
    const QString digest = co_await std::move(deriving);
    // Nothing is written after a failed derivation, so no empty digest lands under the key.
    if (digest.isEmpty())
        co_return false;
    QCoro::Task<SecureStoreResult> writing = store.write(std::move(key), digest);
    const SecureStoreResult written = co_await std::move(writing);
    co_return written.isOk();
}

} // namespace lanmere
