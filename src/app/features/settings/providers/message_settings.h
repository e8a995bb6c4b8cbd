#pragma once

namespace lanmere {

// How conversations show and download: stored and shown by the chat settings page only;
// nothing else reads them yet. Replaced as a whole.
struct MessageSettings
{
    static constexpr double kDefaultFontSize = 16.0;

    bool showPreview = true;
    bool showLinkPreview = true;
    bool autoDownloadImages = true;
    bool autoDownloadVideos = false;
    bool autoPlayGif = true;
    double fontSize = kDefaultFontSize;

    friend bool operator==(const MessageSettings &, const MessageSettings &) = default;
};

} // namespace lanmere
