#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

#include "core/services/voice_record_service/voice_record_service.h"
#include "core/ui/state_feed.h"

namespace lanmere {

class ChatComposer;
class ChatTimeline;
class ProviderContainer;

// The conversation's side of a voice message: the microphone starts the recorder, and while it
// records the recording bar takes the input area's place with the elapsed time and the level;
// send hands the finished file to the chat's message list, and a drag of more than 80 px to
// the left throws it away. A recording that reaches the recorder's cap is sent as if send was
// tapped; leaving the page cancels one still running.
class ChatVoiceRecord : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY recordingChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY levelChanged)
    Q_PROPERTY(double amplitude READ amplitude NOTIFY levelChanged)
    Q_PROPERTY(bool willCancel READ willCancel NOTIFY willCancelChanged)
    Q_PROPERTY(QString cancelHint READ cancelHint CONSTANT)
public:
    static constexpr double kCancelDistance = 80;

    struct Inputs
    {
        QString chatId;
        std::function<bool()> mounted;
        ChatComposer *composer = nullptr;
        ChatTimeline *timeline = nullptr;
    };

    ChatVoiceRecord(ProviderContainer &container, Inputs inputs, QObject *parent = nullptr);
    ~ChatVoiceRecord() override;

    bool isRecording() const { return m_isRecording; }
    QString durationText() const;
    double amplitude() const;
    bool willCancel() const { return m_willCancel; }
    QString cancelHint() const { return QStringLiteral("← 滑动取消"); }

    // The composer's microphone button.
    Q_INVOKABLE void _startVoiceRecord();
    // The bar's send button (with its own medium impact) and its stop.
    Q_INVOKABLE void sendTapped();
    Q_INVOKABLE void _stopVoiceRecord();
    Q_INVOKABLE void _cancelVoiceRecord();
    // The horizontal drag on the bar: each update's movement, then its end.
    Q_INVOKABLE void dragBy(double dx);
    Q_INVOKABLE void dragEnded();

    // The page went: a recording still running is cancelled.
    void dispose();

Q_SIGNALS:
    void recordingChanged();
    void levelChanged();
    void willCancelChanged();

private:
    bool mounted() const { return m_inputs.mounted && m_inputs.mounted(); }
    std::shared_ptr<VoiceRecordService> recorder();
    static QCoro::Task<> start(QPointer<ChatVoiceRecord> self);
    static QCoro::Task<> stop(QPointer<ChatVoiceRecord> self);
    static QCoro::Task<> cancel(QPointer<ChatVoiceRecord> self);
    // Waits until the file is written, then sends it.
    static QCoro::Task<> send(QPointer<ChatVoiceRecord> self, VoiceRecordData recording);
    void setRecording(bool recording);
    void setWillCancel(bool willCancel);

    ProviderContainer &m_container;
    Inputs m_inputs;
    StateFeed<VoiceRecordService> m_recorder;
    QMetaObject::Connection m_capped;
    bool m_isRecording = false;
    double m_slideOffset = 0;
    bool m_willCancel = false;
    bool m_disposed = false;
};

} // namespace lanmere
