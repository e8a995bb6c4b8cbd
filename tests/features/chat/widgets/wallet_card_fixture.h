#pragma once

#include <memory>

#include <boost/json/value.hpp>

#include "core/services/api/api_client.h"
#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transfer_info.h"
#include "features/wallet/services/wallet_status_cache.h"
#include "support/in_memory_preferences.h"
#include "support/recording_haptics.h"
#include "support/rest_fixture.h"

namespace lanmere::testing {

// The fake backend and virtual time of RestFixture, a status cache of the test's own over a
// store that outlives it (a restart makes a new cache over the same store), and haptics that
// note each impact.
struct WalletCardFixture : RestFixture
{
    WalletCardFixture() { WalletStatusCache::setInstance(cache.get()); }
    ~WalletCardFixture() { WalletStatusCache::setInstance(nullptr); }

    void restart()
    {
        cache = std::make_unique<WalletStatusCache>(&store);
        WalletStatusCache::setInstance(cache.get());
    }

    // Signs the session's client in with `token` on a desktop whose keyring neither reads
    // nor writes; a 401 to a request without "Bearer <token>" is renewed by the refresh to
    // `renewed`.
    std::shared_ptr<ApiClient> signInWithoutKeyring(const QString &token, const char *renewed)
    {
        platform.secureStore.setFailing(InMemorySecureStore::Operation::Read | InMemorySecureStore::Operation::Write
                                        | InMemorySecureStore::Operation::Remove);
        backend.setRoute("POST", api(QStringLiteral("/auth/refresh")),
                         FakeReply::envelope(0, "ok", boost::json::object{{"token", renewed}}));
        std::shared_ptr<ApiClient> session = container->read(apiClientProvider);
        session->setToken(token);
        return session;
    }
    // Answers `reply` to a request signed with `token`, 401 to any other.
    static FakeBackend::Handler signedWith(QByteArray token, FakeReply reply)
    {
        return [token, reply](const RecordedRequest &request) {
            return request.header("Authorization") == "Bearer " + token ? reply : FakeReply::envelope(401, "token expired", 401);
        };
    }

    static QString redPacketPath(const QString &id) { return api(QStringLiteral("/wallet/red-packet/") + id); }
    static QString transferPath(const QString &id) { return api(QStringLiteral("/wallet/transfer/") + id); }

    static RedPacketInfo packet(const QString &id, RedPacketStatus status = RedPacketStatus::Active)
    {
        RedPacketInfo info;
        info.id = id;
        info.senderName = QStringLiteral("老王");
        info.totalAmount = Money::fromHundredths(1000);
        info.totalCount = 5;
        info.remainingCount = 2;
        info.type = RedPacketType::Lucky;
        info.status = status;
        return info;
    }
    static TransferInfo transfer(const QString &id, TransferStatus status = TransferStatus::Pending)
    {
        TransferInfo info;
        info.id = id;
        info.senderName = QStringLiteral("老王");
        info.receiverName = QStringLiteral("小李");
        info.amount = Money::fromHundredths(8880);
        info.status = status;
        return info;
    }
    template<typename Info>
    static FakeReply served(const Info &info)
    {
        return FakeReply::envelope(0, "ok", boost::json::value(info.toJson()));
    }

    InMemoryPreferences store;
    std::unique_ptr<WalletStatusCache> cache = std::make_unique<WalletStatusCache>(&store);
    RecordingHaptics haptics;
};

} // namespace lanmere::testing
