#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace lanmere {

// A camera as the media SDK lists it; the id is never empty.
struct RtcCameraDevice
{
    QString deviceId;
    QString name;

    friend bool operator==(const RtcCameraDevice &, const RtcCameraDevice &) = default;
};

// The camera chosen for one call, or none: the no-camera choice still receives the other
// party's video.
struct RtcCameraSelection
{
    std::optional<QString> deviceId;
    bool disableVideo = false;

    static RtcCameraSelection camera(const QString &deviceId) { return {deviceId, false}; }
    // The one no-camera choice.
    static const RtcCameraSelection &noCamera()
    {
        static const RtcCameraSelection none{std::nullopt, true};
        return none;
    }

    friend bool operator==(const RtcCameraSelection &, const RtcCameraSelection &) = default;
};

inline size_t qHash(const RtcCameraSelection &selection, size_t seed = 0)
{
    return qHashMulti(seed, selection.deviceId.value_or(QString()), selection.deviceId.has_value(),
                      selection.disableVideo);
}

// The name a camera without one is listed under.
inline const QString kUnnamedCameraName = QStringLiteral("未命名摄像头");

} // namespace lanmere
