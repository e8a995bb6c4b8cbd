#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace lanmere {

// The per-user key-value store for settings and small caches (never secrets: those go to
// the SecureStore). Values are typed: reading a key with another type than it was written
// with gives nothing, like an absent key. Every write reaches the disk before it returns,
// so a crash right after it loses nothing; a write that could not be stored returns false.
class Preferences
{
public:
    virtual ~Preferences() = default;

    std::optional<QString> getString(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;

    bool setString(const QString &key, const QString &value);
    bool setInt(const QString &key, qint64 value);
    bool setBool(const QString &key, bool value);
    bool setDouble(const QString &key, double value);
    bool setStringList(const QString &key, const QStringList &value);

    // Removing an absent key succeeds.
    virtual bool remove(const QString &key) = 0;
    virtual bool contains(const QString &key) const = 0;
    virtual QStringList keys() const = 0;
    virtual bool clear() = 0;

protected:
    // The stored form of one value: a type tag and its text. Implementations keep it as is.
    virtual std::optional<QString> readEntry(const QString &key) const = 0;
    virtual bool writeEntry(const QString &key, const QString &entry) = 0;

private:
    std::optional<QString> readTagged(const QString &key, QChar tag) const;
    bool writeTagged(const QString &key, QChar tag, const QString &text);
};

} // namespace lanmere
