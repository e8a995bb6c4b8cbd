/*
 * Remembers the last known status of red packets and transfers as JSON text, in memory and in a
 * SQLite-backed store. Caching writes memory first and then the store; the plain getters read
 * memory only, while the async ones fall back to the store and copy what they find into memory.
 * Without a usable store it works from memory alone. Nothing here locks, so calls have to stay on
 * one thread.
 */
#include "features/wallet/services/wallet_status_cache.h"

#include <QDir>
#include <QStandardPaths>

#include <boost/json/value.hpp>

#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"
#include "core/platform/sqlite_preferences.h"

namespace lanmere {

namespace {

const QString kRedPacketPrefix = QStringLiteral("rp_status_");
const QString kTransferPrefix = QStringLiteral("tf_status_");

WalletStatusCache *installed = nullptr;

// Damaged text, a non-object and a record that fromJson refuses all look like a missing entry.
template<typename Info>
std::optional<Info> decode(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const std::optional<boost::json::value> value = json::parseText(*text);
    if (!value || !value->is_object())
        return std::nullopt;
    return Info::fromJson(*value);
}

template<typename Info>
void put(QHash<QString, QString> &memory, Preferences *store, const QString &prefix, const Info &info)
{
    const QString text = json::writeString(info.toJson());
    // A new id gets an empty entry here, which never equals JSON text, so its first status goes on
    // to be stored; an unchanged status costs no write.
    QString &held = memory[info.id];
    if (held == text)
        return;
    held = text;
    // Quick enough to run in line (one row of a small SQLite file), and a failed write
    // leaves the memory entry standing.
    if (store)
        store->setString(prefix + info.id, text);
}

template<typename Info>
std::optional<Info> lookUp(const QHash<QString, QString> &memory, const QString &id)
{
    const auto found = memory.constFind(id);
    return found == memory.cend() ? std::nullopt : decode<Info>(*found);
}

template<typename Info>
std::optional<Info> lookUpStored(QHash<QString, QString> &memory, Preferences *store, const QString &prefix,
                                 const QString &id)
{
    // Memory wins because put() fills it before the store, so it is never the older of the two.
    if (std::optional<Info> held = lookUp<Info>(memory, id))
        return held;
    if (!store)
        return std::nullopt;
    const std::optional<QString> text = store->getString(prefix + id);
    std::optional<Info> info = decode<Info>(text);
    if (info)
        memory.insert(id, *text);
    return info;
}

} // namespace

WalletStatusCache::WalletStatusCache(Preferences *store) : m_store(store) {}

WalletStatusCache::~WalletStatusCache() = default;

WalletStatusCache &WalletStatusCache::instance()
{
    if (installed)
        return *installed;
    // Never released: its store's connection must not close after Qt SQL has gone at exit.
    static WalletStatusCache *const process = new WalletStatusCache();
    return *process;
}

void WalletStatusCache::setInstance(WalletStatusCache *cache)
{
    // Not owned: the cache must stay alive while installed, and nullptr brings back the
    // process-wide one.
    installed = cache;
}

QString WalletStatusCache::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("wallet_status.sqlite"));
}

Preferences *WalletStatusCache::store()
{
    if (m_store)
        return m_store;
    if (!m_ownStore)
        m_ownStore = std::make_unique<SqlitePreferences>(defaultFilePath());
    // A store that did not open is kept but not handed out, so callers get nullptr and skip it.
    // One given to the constructor is returned without this check.
    return m_ownStore->isOpen() ? m_ownStore.get() : nullptr;
}

void WalletStatusCache::cacheRedPacket(const RedPacketInfo &info)
{
    put(m_redPackets, store(), kRedPacketPrefix, info);
}

void WalletStatusCache::cacheTransfer(const TransferInfo &info)
{
    put(m_transfers, store(), kTransferPrefix, info);
}

std::optional<RedPacketInfo> WalletStatusCache::getCachedRedPacket(const QString &id) const
{
    return lookUp<RedPacketInfo>(m_redPackets, id);
}

std::optional<TransferInfo> WalletStatusCache::getCachedTransfer(const QString &id) const
{
    return lookUp<TransferInfo>(m_transfers, id);
}

QCoro::Task<std::optional<RedPacketInfo>> WalletStatusCache::getCachedRedPacketAsync(QString id)
{
    // Nothing is awaited, so the store is read on the calling thread.
    co_return lookUpStored<RedPacketInfo>(m_redPackets, store(), kRedPacketPrefix, id);
}

QCoro::Task<std::optional<TransferInfo>> WalletStatusCache::getCachedTransferAsync(QString id)
{
    co_return lookUpStored<TransferInfo>(m_transfers, store(), kTransferPrefix, id);
}

bool WalletStatusCache::clear()
{
    m_redPackets.clear();
    m_transfers.clear();
    Preferences *persistent = store();
    // Memory is already empty even if the store then fails; having no store counts as success.
    return !persistent || persistent->clear();
}

} // namespace lanmere
