#pragma once

#include "core/platform/preferences.h"

namespace lanmere::testing {

// Preferences whose writes never reach the disk: holds nothing and refuses every write.
class ReadOnlyPreferences final : public Preferences
{
public:
    bool remove(const QString &) override { return false; }
    bool contains(const QString &) const override { return false; }
    QStringList keys() const override { return {}; }
    bool clear() override { return false; }

protected:
    std::optional<QString> readEntry(const QString &) const override { return std::nullopt; }
    bool writeEntry(const QString &, const QString &) override { return false; }
};

} // namespace lanmere::testing
