#pragma once


#include <memory>
#include <optional>

#include <QCoroTask>

#include "core/services/voice_record_service/audio_recorder.h"
#include "core/services/voice_record_service/voice_record_state.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/scheduler.h"

namespace lanmere {

template<typename T>
class OneShot;

// Records voice messages: publishes the elapsed seconds and the input level while recording,
// stops by itself at five minutes, and hands back recordings of one second or more.
class VoiceRecordService : public Notifier<VoiceRecordState>
{
    Q_OBJECT
public:
    static constexpr int kMaxSeconds = 300;
    static constexpr qint64 kMinDurationMs = 1000;
    // How long a stopped recording may take to be written out before it is given up.
    static constexpr Scheduler::Duration kWriteLimit{5000};

    // Recordings are written inside `folder` (created when missing).
    VoiceRecordService(std::unique_ptr<AudioRecorder> recorder, QString folder,
                       Scheduler &scheduler = Scheduler::global());
    ~VoiceRecordService() override;

    // The client's own folder for recordings, under the system's temporary folder.
    static QString defaultFolder();
    // A level in dBFS as 0.0 (−60 dBFS and quieter) to 1.0 (0 dBFS and louder).
    static double normalizedLevel(double dbfs);

    // The desktop asks for no microphone permission: granted.
    bool checkPermission();
    bool startRecording();
    // The recording, handed out as soon as the recorder was told to stop: the file may still
    // be being written. Its consumer waits for untilWritten() before reading it.
    std::optional<VoiceRecordData> stopRecording();
    // True once the recorder has finished writing the last stopped recording (at once when it
    // has, or nothing was stopped); false when it has not within kWriteLimit.
    QCoro::Task<bool> untilWritten();
    void cancelRecording();

    void dispose() override;

Q_SIGNALS:
    // The five-minute limit stopped a recording: its data, once.
    void recordingCapped(lanmere::VoiceRecordData data);

private:
    void startTimers();
    void stopTimers();
    void onSecond();
    void onLevelTick();
    void failStart();
    void discardUncollected();
    std::optional<QString> createFile() const;
    void followWriting();

    std::unique_ptr<AudioRecorder> m_recorder;
    QString m_folder;
    Scheduler &m_scheduler;
    SingleTimer m_durationTimer;
    SingleTimer m_amplitudeTimer;
    std::optional<Scheduler::TimePoint> m_startTime;
    std::optional<QString> m_currentPath;
    std::optional<QString> m_uncollectedPath; // a capped recording nobody took
    std::shared_ptr<OneShot<bool>> m_written; // the last stop's file is complete
};

extern const Provider<VoiceRecordService> voiceRecordProvider;

} // namespace lanmere
