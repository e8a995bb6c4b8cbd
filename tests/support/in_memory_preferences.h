#pragma once

#include <QHash>

#include "core/platform/preferences.h"

namespace lanmere::testing {

// Preferences in memory whose writes can be made to fail, as a full disk or a read-only
// settings file would.
class InMemoryPreferences final : public Preferences
{
public:
    bool failWrites = false;
    QStringList writtenKeys; // every key written, in order

    bool remove(const QString &key) override
    {
        if (failWrites)
            return false;
        m_entries.remove(key);
        return true;
    }
    bool contains(const QString &key) const override { return m_entries.contains(key); }
    QStringList keys() const override { return m_entries.keys(); }
    bool clear() override
    {
        if (failWrites)
            return false;
        m_entries.clear();
        return true;
    }

protected:
    std::optional<QString> readEntry(const QString &key) const override
    {
        const auto found = m_entries.constFind(key);
        return found == m_entries.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    bool writeEntry(const QString &key, const QString &entry) override
    {
        if (failWrites)
            return false;
        m_entries.insert(key, entry);
        writtenKeys.append(key);
        return true;
    }

private:
    QHash<QString, QString> m_entries;
};

} // namespace lanmere::testing
