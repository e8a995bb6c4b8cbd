#pragma once

#include <memory>

#include "core/services/voice_record_service/audio_recorder.h"

class QAudioInput;
class QAudioSource;
class QIODevice;
class QMediaCaptureSession;
class QMediaRecorder;

namespace lanmere {

// The recorder over QtMultimedia: a capture session from the default input into MPEG-4/AAC.
// The recorder reports no level, so a QAudioSource on the same device supplies the peaks.
// Nothing multimedia is built before the first start.
class QtAudioRecorder final : public AudioRecorder
{
public:
    QtAudioRecorder();
    ~QtAudioRecorder() override;

    bool hasPermission() override;
    bool canEncode() const override;
    bool start(const Config &config, const QString &path) override;
    std::optional<double> amplitudeDbfs() override;
    std::optional<QString> stop() override;
    void whenWritten(std::function<void()> done) override;
    void dispose() override;

private:
    void readLevel();

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaRecorder> m_recorder;
    std::unique_ptr<QAudioSource> m_levelSource;
    QIODevice *m_levelStream = nullptr;
    std::optional<QString> m_path;
    int m_peak = -1; // the loudest sample since the last reading; -1 when none arrived
};

} // namespace lanmere
