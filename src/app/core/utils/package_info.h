#pragma once

#include <QString>

#include <optional>

namespace lanmere {

// The running client's own package information, from the generated version header.
struct PackageInfo
{
    QString appName;     // "Lanmere"
    QString version;     // "4.0.3"
    QString buildNumber; // "15"

    // Nothing when the header carries no version.
    static std::optional<PackageInfo> fromPlatform();
    // "4.0.3+15" → version "4.0.3", build "15"; nothing when the version part is blank.
    static std::optional<PackageInfo> fromVersionText(const QString &name, const QString &versionText);

    friend bool operator==(const PackageInfo &, const PackageInfo &) = default;
};

} // namespace lanmere
