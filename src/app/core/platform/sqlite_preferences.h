#pragma once

#include <QSqlDatabase>
#include <QString>

#include "core/platform/preferences.h"

namespace lanmere {

// Preferences in a small SQLite file, one row per key. For stores that gather thousands of
// keys: the INI preferences rewrite their whole file on every write, this writes one row.
// A file that cannot be opened leaves the store empty and every write failing.
class SqlitePreferences final : public Preferences
{
public:
    explicit SqlitePreferences(const QString &filePath);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences &) = delete;
    SqlitePreferences &operator=(const SqlitePreferences &) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    const QString &filePath() const { return m_filePath; }

    bool remove(const QString &key) override;
    bool contains(const QString &key) const override;
    QStringList keys() const override;
    bool clear() override;

protected:
    std::optional<QString> readEntry(const QString &key) const override;
    bool writeEntry(const QString &key, const QString &entry) override;

private:
    QString m_filePath;
    QString m_connection;
    QSqlDatabase m_db;
};

} // namespace lanmere
