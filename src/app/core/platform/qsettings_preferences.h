#pragma once

#include <memory>

#include "core/platform/preferences.h"

class QSettings;

namespace lanmere {

// Preferences in a per-user INI file. Keys are escaped so that every key is one plain INI
// key: "/" and "\" never open groups, and keys differing only in letter case never meet,
// whatever the file system or platform.
class QSettingsPreferences final : public Preferences
{
public:
    // `filePath` empty: "preferences.ini" in the application's per-user config folder.
    explicit QSettingsPreferences(const QString &filePath = {});
    ~QSettingsPreferences() override;

    static QString defaultFilePath();
    QString filePath() const;

    bool remove(const QString &key) override;
    bool contains(const QString &key) const override;
    QStringList keys() const override;
    bool clear() override;

protected:
    std::optional<QString> readEntry(const QString &key) const override;
    bool writeEntry(const QString &key, const QString &entry) override;

private:
    void dropStaleError();
    bool flush();

    std::unique_ptr<QSettings> m_settings;
};

} // namespace lanmere
