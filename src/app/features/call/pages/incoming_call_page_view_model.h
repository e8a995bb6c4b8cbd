#pragma once

#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/services/call_service.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class AlertTonePlayer;
class FrameClock;

// The ringing screen of a call that arrives: it rings (a looping ringtone, silent where no
// audio output is named) and vibrates every 1500 ms, rejects, or answers after the camera
// step of a video call, giving its place to the call page. While an answer or a rejection is
// under way the buttons do nothing and the page stays; otherwise it closes once the call
// stops ringing, taking an open camera dialog with it.
class IncomingCallPageViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    // The ringing call as the page was opened for it.
    Q_PROPERTY(QVariant callId READ callId WRITE setCallId NOTIFY inputsChanged)
    Q_PROPERTY(QString callerName READ callerName WRITE setCallerName NOTIFY inputsChanged)
    Q_PROPERTY(QString callType READ callType WRITE setCallType NOTIFY inputsChanged)
    Q_PROPERTY(QString avatar READ avatar WRITE setAvatar NOTIFY inputsChanged)
    Q_PROPERTY(QString callerId READ callerId WRITE setCallerId NOTIFY inputsChanged)
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY inputsChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY inputsChanged)
    Q_PROPERTY(QString answerGlyph READ answerGlyph NOTIFY inputsChanged)
public:
    static constexpr Scheduler::Duration kVibrationPeriod{1500};
    static inline const QString kAnswerFailedText = QStringLiteral("接听失败，请重试");
    static inline const QString kAnswerErrorText = QStringLiteral("接听出错，请重试");

    explicit IncomingCallPageViewModel(QObject *parent = nullptr);
    ~IncomingCallPageViewModel() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    QVariant callId() const { return m_callId; }
    void setCallId(const QVariant &id);
    QString callerName() const { return m_callerName; }
    void setCallerName(const QString &name);
    QString callType() const { return callTypeText(m_type); }
    void setCallType(const QString &type);
    QString avatar() const { return m_avatar; }
    void setAvatar(const QString &avatar);
    QString callerId() const { return m_callerId; }
    void setCallerId(const QString &id);

    bool isVideo() const { return m_type == CallType::Video; }
    QString statusText() const { return isVideo() ? QStringLiteral("视频来电...") : QStringLiteral("语音来电..."); }
    QString answerGlyph() const { return isVideo() ? QStringLiteral("videocam") : QStringLiteral("call"); }
    bool vibrating() const;

    // "拒绝" and "接听"; nothing while an answer or a rejection is under way.
    Q_INVOKABLE void reject();
    Q_INVOKABLE void accept();

Q_SIGNALS:
    void windowChanged();
    void inputsChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;
    void onFirstFrameShown() override;

private:
    enum class Answer { accepted, refused, threw };

    static QCoro::Task<Answer> answer(std::shared_ptr<CallService> service);
    bool isShown() const;
    bool ringsStill() const;
    void onCallChanged();
    // One heavy pulse now and another every kVibrationPeriod.
    void startVibration();
    void stopRinging();
    // The ringing is over: the page (and a camera dialog over it) close.
    void closeNow();
    void closeAfterFrame();
    void afterCameraStep(bool goOn);
    void onAnswered(Answer outcome);

    StateFeed<CallService> m_call;
    std::shared_ptr<FrameClock> m_frames;
    std::unique_ptr<SingleTimer> m_vibration;
    std::unique_ptr<AlertTonePlayer> m_player;
    QPointer<QQuickWindow> m_window;
    QVariant m_callId;
    QString m_callerName;
    CallType m_type = CallType::Voice;
    QString m_avatar;
    QString m_callerId;
    // The camera step of "接听" runs (its dialog may be open, by this id once shown).
    bool m_preparing = false;
    int m_cameraDialog = 0;
    bool m_closeScheduled = false;
};

} // namespace lanmere
