#pragma once

#include <QFile>
#include <QStringList>

#include <functional>
#include <optional>

#include "core/services/voice_record_service/audio_recorder.h"

namespace lanmere::testing {

// A recorder that writes a few bytes into the file it is given and reports scripted levels.
class FakeAudioRecorder final : public AudioRecorder
{
public:
    bool hasPermission() override { return microphone; }
    bool canEncode() const override { return encoder; }
    bool start(const Config &config, const QString &path) override
    {
        started.append(path);
        lastConfig = config;
        if (!startWorks)
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("m4a");
        m_path = path;
        return true;
    }
    std::optional<double> amplitudeDbfs() override { return level; }
    std::optional<QString> stop() override
    {
        ++stops;
        return std::exchange(m_path, std::nullopt);
    }
    void dispose() override { ++disposals; }
    // With `slowFinish`, the file is complete only once the test calls `finishing`, as an
    // encoder that closes its file after the stop.
    void whenWritten(std::function<void()> done) override
    {
        if (slowFinish)
            finishing = std::move(done);
        else
            done();
    }

    bool slowFinish = false;
    std::function<void()> finishing;
    bool microphone = true;
    bool encoder = true;
    bool startWorks = true;
    std::optional<double> level;
    QStringList started;
    Config lastConfig;
    int stops = 0;
    int disposals = 0;

private:
    std::optional<QString> m_path;
};

} // namespace lanmere::testing
