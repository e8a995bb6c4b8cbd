#pragma once

#include <QString>

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/settings/models/data_storage_settings.h"

namespace lanmere {

// Holds the data-and-storage options: each change replaces the state first, so the page shows
// it at once, then writes its one key. A failed write is not reported; the state keeps the
// new value.
class DataStorageService : public Notifier<DataStorageSettings>
{
public:
    // Reads the stored options at once.
    DataStorageService();

    void updateAutoDownloadPhoto(bool on);
    void updateAutoDownloadVideo(bool on);
    void updateAutoDownloadFile(bool on);
    void updateSaveToGallery(bool on);
    void updateWifiDownloadMode(const QString &mode);
    void updateMobileDownloadMode(const QString &mode);
    void updateRoamingDownloadMode(const QString &mode);
    // Both counters to 0 and the reset time to now (local, ISO 8601 without a zone), written
    // in that order.
    void resetNetworkUsage();

private:
    template<typename T>
    void change(T DataStorageSettings::*field, const T &value, const char *key);
};

// Kept for the container's life once read.
extern const Provider<DataStorageService> dataStorageProvider;

} // namespace lanmere
