/*
 * Turns each option change into a new state followed by a write to the preferences. The on/off and
 * download-mode updaters go through change(), which takes the settings field, the new value and
 * the key to store it under. resetNetworkUsage() does the same steps itself, because it changes
 * three fields in one state and stores three keys.
 */
#include "features/settings/providers/data_storage_service.h"

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/utils/timestamp.h"
#include "features/settings/models/data_storage_keys.h"

namespace lanmere {

using namespace data_storage_keys;

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// Pairs with the QString overload below, so change() can make one call and let the field's type
// choose between setBool() and setString().
void write(Preferences &preferences, const char *name, bool value)
{
    preferences.setBool(key(name), value);
}

void write(Preferences &preferences, const char *name, const QString &value)
{
    preferences.setString(key(name), value);
}

} // namespace

DataStorageService::DataStorageService() : Notifier(DataStorageSettings::load(Platform::preferences())) {}

// T is deduced from both the member pointer and the value, so the two must have the same type. The
// key is not checked against the field: a caller that paired them wrongly would show one option
// and store another.
template<typename T>
void DataStorageService::change(T DataStorageSettings::*field, const T &value, const char *key)
{
    // Works on a copy of the whole state, so the other fields survive the replacement.
    DataStorageSettings next = state();
    next.*field = value;
    setState(next);
    write(Platform::preferences(), key, value);
}

void DataStorageService::updateAutoDownloadPhoto(bool on)
{
    change(&DataStorageSettings::autoDownloadPhoto, on, kAutoPhoto);
}

void DataStorageService::updateAutoDownloadVideo(bool on)
{
    change(&DataStorageSettings::autoDownloadVideo, on, kAutoVideo);
}

void DataStorageService::updateAutoDownloadFile(bool on)
{
    change(&DataStorageSettings::autoDownloadFile, on, kAutoFile);
}

void DataStorageService::updateSaveToGallery(bool on)
{
    change(&DataStorageSettings::saveToGallery, on, kSaveGallery);
}

void DataStorageService::updateWifiDownloadMode(const QString &mode)
{
    change(&DataStorageSettings::wifiDownloadMode, mode, kWifiMode);
}

void DataStorageService::updateMobileDownloadMode(const QString &mode)
{
    change(&DataStorageSettings::mobileDownloadMode, mode, kMobileMode);
}

void DataStorageService::updateRoamingDownloadMode(const QString &mode)
{
    change(&DataStorageSettings::roamingDownloadMode, mode, kRoamingMode);
}

void DataStorageService::resetNetworkUsage()
{
    // Taken once, so the state and the stored reset date hold the same text.
    const QString now = QString::fromStdString(Timestamp::now().toIso8601());
    DataStorageSettings next = state();
    next.networkUsageSent = 0;
    next.networkUsageReceived = 0;
    next.networkUsageLastReset = now;
    // A single replacement for all three fields: watchers never see zeroed counters beside the old
    // reset date.
    setState(next);
    Preferences &preferences = Platform::preferences();
    preferences.setInt(key(kNetworkSent), 0);
    preferences.setInt(key(kNetworkReceived), 0);
    preferences.setString(key(kNetworkResetDate), now);
}

const Provider<DataStorageService> dataStorageProvider{
    "dataStorage", [](ProviderContainer &) { return std::make_shared<DataStorageService>(); }};

} // namespace lanmere
