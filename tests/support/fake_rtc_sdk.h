/*
 * Plays the media SDK for the adapters that factory() builds: they fetch this object through
 * instance(), their calls land as text in one list, and the test plays the SDK's side by firing
 * events at the registered listeners. Entering a room only records the call, so the test reports
 * the outcome with fireEnterRoom(); leaving answers by itself unless answersExit is off. Adapters
 * reach the fake through a plain pointer, so it must outlive whatever may still call it.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>

#include "core/services/rtc/rtc_media_adapter_factory.h"
#include "core/services/rtc/rtc_sdk.h"

namespace lanmere::testing {

// The process-wide media SDK of a test: records every call with its arguments (as
// "name(arg, …)") and fires its listeners' events when the test says so.
class FakeRtcSdk final : public RtcSdk
{
public:
    void addListener(RtcSdkListener *listener) override
    {
        note(QStringLiteral("addListener"));
        m_listeners.append(listener);
    }
    void removeListener(RtcSdkListener *listener) override
    {
        note(QStringLiteral("removeListener"));
        // Adding does not check for duplicates: a listener added twice hears each event twice, and
        // one removal drops both entries.
        m_listeners.removeAll(listener);
    }
    void setDefaultStreamRecvMode(bool audio, bool video) override
    {
        // Booleans are written as digits, so audio on and video off reads
        // setDefaultStreamRecvMode(1, 0).
        note(QStringLiteral("setDefaultStreamRecvMode(%1, %2)").arg(audio).arg(video));
    }
    void enterRoom(const RtcEnterRoomParams &params, RtcEnterRoomParams::Scene scene) override
    {
        lastEnter = params;
        ++roomsEntered;
        // Set by the call itself; the result that fireEnterRoom() reports later does not change
        // it.
        inRoom = true;
        // One arg() call fills both places, so a room id that contains %2 is not expanded again.
        note(QStringLiteral("enterRoom(%1, %2)")
                 .arg(params.strRoomId, QLatin1String(scene == RtcEnterRoomParams::Scene::VideoCall ? "video" : "audio")));
    }
    void exitRoom() override
    {
        // Cleared before the event goes out: a listener that enters a new room from onExitRoom
        // would otherwise have its inRoom overwritten.
        inRoom = false;
        note(QStringLiteral("exitRoom"));
        // The event arrives before exitRoom() returns. With the flag off, the test calls
        // fireExitRoom() when the exit should complete.
        if (answersExit)
            fireExitRoom();
    }
    void startLocalAudio() override { note(QStringLiteral("startLocalAudio")); }
    void stopLocalAudio() override { note(QStringLiteral("stopLocalAudio")); }
    void muteLocalAudio(bool mute) override { note(QStringLiteral("muteLocalAudio(%1)").arg(mute)); }
    void startLocalPreview(bool front, qint64 viewId) override
    {
        note(QStringLiteral("startLocalPreview(%1, %2)").arg(front).arg(viewId));
    }
    void stopLocalPreview() override { note(QStringLiteral("stopLocalPreview")); }
    // Logged under a shorter name than the method, so callsTo() needs muteLocalVideo; the remote
    // view calls drop BigStream in the same way.
    void muteLocalVideoBigStream(bool mute) override { note(QStringLiteral("muteLocalVideo(%1)").arg(mute)); }
    void startRemoteViewBigStream(const QString &userId, qint64 viewId) override
    {
        note(QStringLiteral("startRemoteView(%1, %2)").arg(userId).arg(viewId));
    }
    void stopRemoteViewBigStream(const QString &userId) override { note(QStringLiteral("stopRemoteView(%1)").arg(userId)); }
    QCoro::Task<QList<RtcSdkCamera>> cameraDevices() override
    {
        note(QStringLiteral("cameraDevices"));
        co_return cameras;
    }
    int setCurrentCameraDevice(const QString &deviceId) override
    {
        note(QStringLiteral("setCurrentCameraDevice(%1)").arg(deviceId));
        // Only the refused list decides: an id that is not in cameras is still accepted with 0.
        return refusedCameras.contains(deviceId) ? -1 : 0;
    }
    bool isFrontCamera() override { return true; }
    void switchCamera(bool front) override { note(QStringLiteral("switchCamera(%1)").arg(front)); }

    // The listener's events, to every listener registered now.
    void fireEnterRoom(qint64 result) { each([&](RtcSdkListener *l) { l->onEnterRoom(result); }); }
    void fireExitRoom() { each([](RtcSdkListener *l) { l->onExitRoom(0); }); }
    void fireRemoteUserEntered(const QString &userId) { each([&](RtcSdkListener *l) { l->onRemoteUserEnterRoom(userId); }); }
    void fireRemoteUserLeft(const QString &userId) { each([&](RtcSdkListener *l) { l->onRemoteUserLeaveRoom(userId, 0); }); }
    void fireVideoAvailable(const QString &userId, bool on) { each([&](RtcSdkListener *l) { l->onUserVideoAvailable(userId, on); }); }
    void fireAudioAvailable(const QString &userId, bool on) { each([&](RtcSdkListener *l) { l->onUserAudioAvailable(userId, on); }); }
    void fireError(int code, const QString &message) { each([&](RtcSdkListener *l) { l->onError(code, message); }); }

    // The calls whose name starts with `prefix`, in order.
    QStringList callsTo(const QString &prefix) const
    {
        // A plain prefix match: startLocal finds both startLocalAudio and startLocalPreview(1, 7).
        // End the prefix with the opening bracket to pin down one call that takes arguments.
        QStringList matching;
        for (const QString &call : calls) {
            if (call.startsWith(prefix))
                matching.append(call);
        }
        return matching;
    }
    int listenerCount() const { return int(m_listeners.size()); }

    // The instance as the adapters fetch it.
    RtcSdkInstance instance()
    {
        // The coroutine reads the captured pointer before it could suspend; a co_await placed
        // ahead of it could outlive the lambda that holds the capture.
        return [this]() -> QCoro::Task<RtcSdk *> { co_return this; };
    }
    // A factory whose adapters drive this SDK.
    std::shared_ptr<RtcMediaAdapterFactory> factory(Scheduler &scheduler) { return std::make_shared<RtcMediaAdapterFactory>(instance(), scheduler); }

    QStringList calls;
    QList<RtcSdkCamera> cameras;
    QStringList refusedCameras; // setCurrentCameraDevice answers -1 for these
    bool answersExit = true; // exitRoom reports the exit at once
    bool inRoom = false;
    int roomsEntered = 0;
    RtcEnterRoomParams lastEnter;

private:
    void note(const QString &call) { calls.append(call); }
    template<typename F>
    void each(F fire)
    {
        // Walks a copy, because a listener may add or remove listeners while it handles the event.
        // One added meanwhile hears only later events.
        const QList<RtcSdkListener *> listeners = m_listeners;
        for (RtcSdkListener *listener : listeners) {
            // If the first listener removes the second during the event, the second is skipped, as
            // it may already be destroyed.
            if (m_listeners.contains(listener))
                fire(listener);
        }
    }

    QList<RtcSdkListener *> m_listeners;
};

} // namespace lanmere::testing
