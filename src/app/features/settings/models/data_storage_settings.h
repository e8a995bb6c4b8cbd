#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace lanmere {

class Preferences;

// The data-and-storage options. Only the data-and-storage page reads them: nothing else
// downloads by them or counts traffic into the two counters, which change only when reset.
// A download mode is kept as the picker's label in the language it was chosen in.
struct DataStorageSettings
{
    static const QString kDownloadAll;   // "下载所有媒体"
    static const QString kImagesOnly;    // "仅下载图片"
    static const QString kNoDownload;    // "不下载"

    bool autoDownloadPhoto = true;
    bool autoDownloadVideo = false;
    bool autoDownloadFile = false;
    bool saveToGallery = false;
    QString wifiDownloadMode = kDownloadAll;
    QString mobileDownloadMode = kImagesOnly;
    QString roamingDownloadMode = kNoDownload;
    std::int64_t networkUsageSent = 0;
    std::int64_t networkUsageReceived = 0;
    // Local time of the last reset, ISO 8601 without a zone; absent until the first.
    std::optional<QString> networkUsageLastReset;

    // A value of the wrong type under any of the ten keys gives the defaults for all.
    static DataStorageSettings load(const Preferences &preferences);

    friend bool operator==(const DataStorageSettings &, const DataStorageSettings &) = default;
};

} // namespace lanmere
