/*
 * Reads ten stored preferences into a settings value that starts out with its defaults. Each key
 * passes through one helper, which reports whether reading may go on, and the first unreadable
 * value ends the chain. Whatever was read before it is then dropped, so the caller gets either the
 * stored options or plain defaults, not a mixture.
 */
#include "features/settings/models/data_storage_settings.h"

#include "core/platform/preferences.h"
#include "features/settings/models/data_storage_keys.h"

namespace lanmere {

const QString DataStorageSettings::kDownloadAll = QStringLiteral("下载所有媒体");
const QString DataStorageSettings::kImagesOnly = QStringLiteral("仅下载图片");
const QString DataStorageSettings::kNoDownload = QStringLiteral("不下载");

namespace {

// Reads one key into `field`; false when the key holds something of another type.
template<typename T, typename Read>
bool readInto(const Preferences &preferences, const char *key, T &field, Read read)
{
    const QString name = QString::fromLatin1(key);
    // An absent key is no failure: the field keeps the default it came with.
    if (!preferences.contains(name))
        return true;
    // The getter comes in as a member pointer, which lets one template serve flags, texts and
    // numbers.
    const auto value = (preferences.*read)(name);
    if (!value)
        return false;
    field = *value;
    return true;
}

} // namespace

DataStorageSettings DataStorageSettings::load(const Preferences &preferences)
{
    using namespace data_storage_keys;
    DataStorageSettings s;
    QString reset;
    // With a stored false for photos and an unreadable Wi-Fi mode, s already holds false when the
    // chain stops, yet the result says true again, the default.
    const bool readable = readInto(preferences, kAutoPhoto, s.autoDownloadPhoto, &Preferences::getBool)
                          && readInto(preferences, kAutoVideo, s.autoDownloadVideo, &Preferences::getBool)
                          && readInto(preferences, kAutoFile, s.autoDownloadFile, &Preferences::getBool)
                          && readInto(preferences, kSaveGallery, s.saveToGallery, &Preferences::getBool)
                          && readInto(preferences, kWifiMode, s.wifiDownloadMode, &Preferences::getString)
                          && readInto(preferences, kMobileMode, s.mobileDownloadMode, &Preferences::getString)
                          && readInto(preferences, kRoamingMode, s.roamingDownloadMode, &Preferences::getString)
                          && readInto(preferences, kNetworkSent, s.networkUsageSent, &Preferences::getInt)
                          && readInto(preferences, kNetworkReceived, s.networkUsageReceived, &Preferences::getInt)
                          && readInto(preferences, kNetworkResetDate, reset, &Preferences::getString);
    if (!readable)
        return {};
    // An absent key leaves reset empty, so presence is asked separately to keep "no reset yet"
    // apart from a stored text.
    if (preferences.contains(QString::fromLatin1(kNetworkResetDate)))
        s.networkUsageLastReset = reset;
    return s;
}

} // namespace lanmere
