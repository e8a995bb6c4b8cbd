#pragma once

#include <QHash>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transfer_info.h"

namespace lanmere {

class Preferences;
class SqlitePreferences;

// The last status the server gave for each red packet and transfer, as descriptor JSON text:
// in memory, and in a store of its own under "rp_status_" / "tf_status_" + id, so a card
// drawn again, or after a restart, shows it at once. Only server replies are written here.
// A text that is not a JSON object, or whose descriptor does not read, is no entry.
class WalletStatusCache
{
public:
    // `store` holds the persistent copy (the caller keeps it); none: the application's own
    // file, opened at first use.
    explicit WalletStatusCache(Preferences *store = nullptr);
    ~WalletStatusCache();
    WalletStatusCache(const WalletStatusCache &) = delete;
    WalletStatusCache &operator=(const WalletStatusCache &) = delete;

    // The process's cache, made at first use; a test installs its own (nullptr restores it).
    static WalletStatusCache &instance();
    static void setInstance(WalletStatusCache *cache);
    static QString defaultFilePath();

    // Memory at once; the store only when the text changed.
    void cacheRedPacket(const RedPacketInfo &info);
    void cacheTransfer(const TransferInfo &info);

    // Memory only.
    std::optional<RedPacketInfo> getCachedRedPacket(const QString &id) const;
    std::optional<TransferInfo> getCachedTransfer(const QString &id) const;

    // Memory, then the store, whose text then fills the memory.
    QCoro::Task<std::optional<RedPacketInfo>> getCachedRedPacketAsync(QString id);
    QCoro::Task<std::optional<TransferInfo>> getCachedTransferAsync(QString id);

    // Forgets every entry, in memory and in the store (with the account's other data).
    bool clear();

private:
    Preferences *store();

    Preferences *m_store;
    std::unique_ptr<SqlitePreferences> m_ownStore;
    QHash<QString, QString> m_redPackets;
    QHash<QString, QString> m_transfers;
};

} // namespace lanmere
