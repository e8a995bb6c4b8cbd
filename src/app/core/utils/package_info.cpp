/*
 * Cuts a version text at its first plus sign into version and build, applied by fromPlatform() to
 * the strings compiled into the build configuration.
 */
#include "core/utils/package_info.h"

#include "lanmere_build_config.h"

namespace lanmere {

std::optional<PackageInfo> PackageInfo::fromPlatform()
{
    return fromVersionText(QString::fromUtf8(build::productName), QString::fromUtf8(build::versionText));
}

std::optional<PackageInfo> PackageInfo::fromVersionText(const QString &name, const QString &versionText)
{
    const qsizetype plus = versionText.indexOf(QLatin1Char('+'));
    // Without a plus sign the index is -1, and left(-1) returns the whole text.
    const QString version = versionText.left(plus).trimmed();
    if (version.isEmpty())
        return std::nullopt;
    const QString build = plus < 0 ? QString() : versionText.mid(plus + 1).trimmed();
    return PackageInfo{name, version, build};
}

} // namespace lanmere
