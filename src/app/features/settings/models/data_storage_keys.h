/*
 * Gives the code that reads these options one shared set of key strings. Saved preferences are
 * found by these exact texts, so changing one leaves the stored value behind and its option falls
 * back to the default.
 */
#pragma once

// The preference keys of the data-and-storage options.
namespace lanmere::data_storage_keys {

inline constexpr const char kAutoPhoto[] = "storage_auto_photo";
inline constexpr const char kAutoVideo[] = "storage_auto_video";
inline constexpr const char kAutoFile[] = "storage_auto_file";
inline constexpr const char kSaveGallery[] = "storage_save_gallery";
inline constexpr const char kWifiMode[] = "storage_wifi_mode";
inline constexpr const char kMobileMode[] = "storage_mobile_mode";
inline constexpr const char kRoamingMode[] = "storage_roaming_mode";
inline constexpr const char kNetworkSent[] = "storage_network_sent";
inline constexpr const char kNetworkReceived[] = "storage_network_received";
inline constexpr const char kNetworkResetDate[] = "storage_network_reset_date";

} // namespace lanmere::data_storage_keys
