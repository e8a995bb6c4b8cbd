#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace lanmere {

// The recorder's state. This client never pauses; a stop still accepts `paused`.
enum class RecordingState {
    idle,
    recording,
    paused,
    stopped,
};

struct VoiceRecordState
{
    RecordingState state = RecordingState::idle;
    int duration = 0;         // whole seconds since the recording started
    double amplitude = 0.0;   // the latest input level, 0.0 (silence) to 1.0 (full scale)
    std::optional<QString> error; // the last failure, for the caller to show

    friend bool operator==(const VoiceRecordState &, const VoiceRecordState &) = default;
};

// A finished recording: its file and its length.
struct VoiceRecordData
{
    QString path;
    qint64 durationMs = 0;

    friend bool operator==(const VoiceRecordData &, const VoiceRecordData &) = default;
};

} // namespace lanmere

Q_DECLARE_METATYPE(lanmere::VoiceRecordData)
