/*
 * Keeps a session's entries in the platform's secure store through two helpers that turn its
 * results into a bool or a Read. The user's record is stored as serialized JSON and parsed again
 * on reading. The getters look only in the secure store, so an entry still held in the plain
 * preferences reads as absent until migrateFromSharedPreferences() has moved it.
 */
#include "token_storage.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <vector>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/platform/secure_store.h"

namespace lanmere {

namespace {

const QString tokenKey = QStringLiteral("auth_token");
const QString userIdKey = QStringLiteral("user_id");
const QString userDataKey = QStringLiteral("auth_user_data");

// Must stay below the three keys it copies, since globals of one source file are initialised in
// the order they are defined. A session key left out here is passed over by both the migration and
// clear().
const QStringList sessionKeys = {tokenKey, userIdKey, userDataKey};
const QStringList userPreferenceKeys = {
    QStringLiteral("moment_notification_last_read"),
    QStringLiteral("moment_notification_cleared_at"),
    QStringLiteral("recent_emojis"),
    QStringLiteral("emoji_store_cloud_updated_at"),
};

QCoro::Task<bool> write(QString key, QString value)
{
    const SecureStoreResult result = co_await Platform::secureStore().write(std::move(key), std::move(value));
    co_return result.isOk();
}

QCoro::Task<TokenStorage::Read<QString>> read(QString key)
{
    const SecureStoreResult result = co_await Platform::secureStore().read(std::move(key));
    if (result.isError())
        co_return TokenStorage::Read<QString>{std::nullopt, true};
    if (result.isNotFound())
        co_return TokenStorage::Read<QString>{};
    co_return TokenStorage::Read<QString>{result.value(), false};
}

QCoro::Task<> migrateKey(QString key)
{
    const std::optional<QString> plain = Platform::preferences().getString(key);
    if (!plain || plain->isEmpty())
        co_return;
    const SecureStoreResult secure = co_await Platform::secureStore().read(key);
    if (secure.isError())
        co_return; // unknown whether it is held: keep the plain copy for the next start
    // A non-empty secure value wins: it is not overwritten, and the plain copy is simply removed
    // below. If the write fails, the plain copy stays for another try.
    if (!secure.isOk() || secure.value().isEmpty()) {
        const SecureStoreResult written = co_await Platform::secureStore().write(key, *plain);
        if (!written.isOk())
            co_return;
    }
    // A secret stays in the clear no longer than the secure store needs to take it over.
    Platform::preferences().remove(key);
}

} // namespace

QCoro::Task<bool> TokenStorage::saveToken(QString token)
{
    co_return co_await write(tokenKey, std::move(token));
}

QCoro::Task<TokenStorage::Read<QString>> TokenStorage::getToken()
{
    co_return co_await read(tokenKey);
}

QCoro::Task<bool> TokenStorage::saveUserId(QString userId)
{
    co_return co_await write(userIdKey, std::move(userId));
}

QCoro::Task<TokenStorage::Read<QString>> TokenStorage::getUserId()
{
    co_return co_await read(userIdKey);
}

QCoro::Task<bool> TokenStorage::saveUserData(boost::json::object user)
{
    const std::string text = boost::json::serialize(user);
    co_return co_await write(userDataKey, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

QCoro::Task<TokenStorage::Read<boost::json::object>> TokenStorage::getUserData()
{
    const Read<QString> stored = co_await read(userDataKey);
    if (stored.failed)
        co_return Read<boost::json::object>{std::nullopt, true};
    if (!stored.value || stored.value->isEmpty())
        co_return Read<boost::json::object>{};
    // Held in a local because the string_view given to the parser points into these bytes.
    const QByteArray utf8 = stored.value->toUtf8();
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(std::string_view(utf8.constData(), std::size_t(utf8.size())), error);
    if (error)
        co_return Read<boost::json::object>{std::nullopt, true};
    if (!value.is_object())
        co_return Read<boost::json::object>{};
    co_return Read<boost::json::object>{std::move(value.get_object()), false};
}

QCoro::Task<> TokenStorage::migrateFromSharedPreferences()
{
    std::vector<QCoro::Task<>> running;
    // A QCoro task starts when its function is called, so the moves overlap and the second loop
    // only waits for them.
    for (const QString &key : sessionKeys)
        running.push_back(migrateKey(key));
    for (auto &task : running)
        co_await task;
}

QCoro::Task<bool> TokenStorage::clear()
{
    std::vector<QCoro::Task<SecureStoreResult>> removing;
    for (const QString &key : sessionKeys)
        removing.push_back(Platform::secureStore().remove(key));
    bool cleared = true;
    // The await stands left of && so that it still runs after an earlier failure. The preference
    // removals below keep the same order, as a skipped call there would leave an entry behind.
    for (auto &task : removing)
        cleared = (co_await task).isOk() && cleared;
    // The plain entries go even when the keyring failed: signing out must not leave them.
    for (const QString &key : sessionKeys + userPreferenceKeys)
        cleared = Platform::preferences().remove(key) && cleared;
    co_return cleared;
}

} // namespace lanmere
