#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace lanmere {

// Records the default microphone into a file.
class AudioRecorder
{
public:
    // AAC-LC in MPEG-4, mono; gain control, echo cancellation and noise suppression off.
    struct Config
    {
        int bitRate = 128000;
        int sampleRate = 44100;
        int channels = 1;
    };

    virtual ~AudioRecorder() = default;

    // Whether there is an input to record from.
    virtual bool hasPermission() = 0;
    // Whether this machine can write AAC into MPEG-4 at all.
    virtual bool canEncode() const = 0;
    // Starts writing `path` (an existing empty file); false when recording could not start.
    virtual bool start(const Config &config, const QString &path) = 0;
    // The input level of the last stretch in dBFS; none when it cannot be read.
    virtual std::optional<double> amplitudeDbfs() = 0;
    // Ends the recording; the file written, none when nothing was recording.
    virtual std::optional<QString> stop() = 0;
    // Calls `done` once the file of the last stop is complete on disk (an encoder may still
    // be finishing it after stop() returned); at once when nothing is being written.
    virtual void whenWritten(std::function<void()> done) { done(); }
    virtual void dispose() = 0;
};

} // namespace lanmere
