/*
 * Fetches the build's package details as a value that may fail, and picks the version text to
 * display.
 */
#include "core/utils/app_version_provider.h"

#include "core/state/provider_container.h"

namespace lanmere {

namespace {

QCoro::Task<Fetched<PackageInfo>> readPackage()
{
    const std::optional<PackageInfo> package = PackageInfo::fromPlatform();
    if (!package)
        co_return Fetched<PackageInfo>::failure(QStringLiteral("版本未知"));
    co_return Fetched<PackageInfo>::success(*package);
}

} // namespace

const Provider<FetchedValue<PackageInfo>> appVersionProvider{
    "appVersion", [](ProviderContainer &) {
        return std::make_shared<FetchedValue<PackageInfo>>(FetchedValue<PackageInfo>::FallibleFetch(&readPackage));
    }};

QString shownVersion(const PackageInfo &package, const std::optional<SystemSettings> &settings)
{
    // Missing settings and a version of only spaces both end up empty here, so one check sends
    // both to the package's version; " 4.2 " shows as "4.2".
    const QString server = settings ? settings->systemVersion.trimmed() : QString();
    return server.isEmpty() ? package.version : server;
}

} // namespace lanmere
