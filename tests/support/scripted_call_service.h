#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

#include "core/services/call_service.h"
#include "core/services/rtc/rtc_camera_device.h"

namespace lanmere::testing {

// A call service whose answer the test gives; it notes every start and camera listing. A
// refused start leaves `reason` in the state's errorMessage.
class ScriptedCallService final : public CallService
{
public:
    using Start = std::tuple<QString, QString, std::optional<QString>, CallType>;

    QCoro::Task<QList<RtcCameraDevice>> getDesktopCameraDevices() override
    {
        ++cameraChoices;
        co_return QList<RtcCameraDevice>{{QStringLiteral("cam-1"), QStringLiteral("Front")}};
    }
    QCoro::Task<bool> startCall(QString targetUserId, QString name, std::optional<QString> avatar,
                                CallType type) override
    {
        starts.append({targetUserId, name, avatar, type});
        if (!accept) {
            CallServiceState next = state();
            next.errorMessage = reason;
            setState(next);
        }
        co_return accept;
    }

    bool accept = true;
    std::optional<QString> reason;
    int cameraChoices = 0;
    QList<Start> starts;
};

} // namespace lanmere::testing
