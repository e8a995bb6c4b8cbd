#pragma once

#include <QString>

#include <QCoroTask>

#include <boost/json/object.hpp>

#include <optional>

namespace lanmere {

// What survives a restart of a signed-in session, in the platform's secure store: the
// bearer token, the user's id and the user's record. Works on the stores Platform hands
// out. Reads tell a failing store apart from an absent entry; writes and clear() give false
// when a store failed.
class TokenStorage
{
public:
    template <typename T>
    struct Read
    {
        std::optional<T> value;
        bool failed = false;
    };

    static QCoro::Task<bool> saveToken(QString token);
    static QCoro::Task<Read<QString>> getToken();
    static QCoro::Task<bool> saveUserId(QString userId);
    static QCoro::Task<Read<QString>> getUserId();
    static QCoro::Task<bool> saveUserData(boost::json::object user);
    // Nothing for an absent or empty entry or one that holds other JSON than an object;
    // failed when the stored text is not JSON.
    static QCoro::Task<Read<boost::json::object>> getUserData();

    // Moves entries an earlier version left in the plain preferences into the secure store
    // and removes the plain copies once the secure store holds them. Never fails.
    static QCoro::Task<> migrateFromSharedPreferences();
    // Removes the session's entries from both stores, and the signed-in user's own
    // preferences.
    static QCoro::Task<bool> clear();
};

} // namespace lanmere
