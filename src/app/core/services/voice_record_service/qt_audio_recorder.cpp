/*
 * Runs two captures of the default microphone side by side: a QMediaRecorder that encodes the file
 * and, where the device supports it, a QAudioSource used only for its sample peaks. start() sets
 * up both, readLevel() raises m_peak as samples arrive, and amplitudeDbfs() takes that peak and
 * clears it. stop() ends both, but the encoder may still be busy, so whenWritten() waits for the
 * recorder's stopped state or an error. The capture session is reused between recordings until
 * dispose().
 */
#include "qt_audio_recorder.h"

#include <QAudioInput>
#include <QAudioSource>
#include <QMediaCaptureSession>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>

#include <array>
#include <cmath>
#include <memory>
#include <cstdlib>
#include <cstring>

namespace lanmere {

QtAudioRecorder::QtAudioRecorder() = default;

QtAudioRecorder::~QtAudioRecorder()
{
    dispose();
}

bool QtAudioRecorder::hasPermission()
{
    return !QMediaDevices::audioInputs().isEmpty() && !QMediaDevices::defaultAudioInput().isNull();
}

bool QtAudioRecorder::canEncode() const
{
    QMediaFormat mp4(QMediaFormat::MPEG4);
    return mp4.supportedFileFormats(QMediaFormat::Encode).contains(QMediaFormat::MPEG4)
        && mp4.supportedAudioCodecs(QMediaFormat::Encode).contains(QMediaFormat::AudioCodec::AAC);
}

bool QtAudioRecorder::start(const Config &config, const QString &path)
{
    // Clears m_path and the level source of an earlier recording, so if this start fails a later
    // stop() has no path to report.
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return false;
    if (!m_session) {
        m_session = std::make_unique<QMediaCaptureSession>();
        m_input = std::make_unique<QAudioInput>();
        m_recorder = std::make_unique<QMediaRecorder>();
        m_session->setAudioInput(m_input.get());
        m_session->setRecorder(m_recorder.get());
    }
    m_input->setDevice(device);
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    m_recorder->setMediaFormat(format);
    m_recorder->setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
    m_recorder->setAudioBitRate(config.bitRate);
    m_recorder->setAudioSampleRate(config.sampleRate);
    m_recorder->setAudioChannelCount(config.channels);
    m_recorder->setOutputLocation(QUrl::fromLocalFile(path));
    m_recorder->record();
    if (m_recorder->error() != QMediaRecorder::NoError)
        return false;
    m_path = path;

    QAudioFormat levelFormat;
    levelFormat.setSampleRate(config.sampleRate);
    levelFormat.setChannelCount(config.channels);
    levelFormat.setSampleFormat(QAudioFormat::Int16);
    // Metering is optional: without this format no samples arrive, m_peak stays -1 and
    // amplitudeDbfs() gives nothing, while the file is still recorded.
    if (device.isFormatSupported(levelFormat)) {
        m_levelSource = std::make_unique<QAudioSource>(device, levelFormat);
        m_levelStream = m_levelSource->start();
        if (m_levelStream)
            QObject::connect(m_levelStream, &QIODevice::readyRead, m_levelStream, [this] { readLevel(); });
    }
    m_peak = -1;
    return true;
}

void QtAudioRecorder::readLevel()
{
    const QByteArray bytes = m_levelStream->readAll();
    const qsizetype count = bytes.size() / qsizetype(sizeof(qint16));
    for (qsizetype i = 0; i < count; ++i) {
        qint16 sample;
        std::memcpy(&sample, bytes.constData() + i * qsizetype(sizeof(qint16)), sizeof sample);
        // Widened to int before abs(), because -32768 has no positive qint16 counterpart; 32768 is
        // therefore the highest possible peak.
        m_peak = std::max(m_peak, std::abs(int(sample)));
    }
}

std::optional<double> QtAudioRecorder::amplitudeDbfs()
{
    if (m_peak < 0)
        return std::nullopt;
    // Taking the peak starts a new stretch. A peak of 16384 gives 20 * log10(0.5), about -6.02
    // dBFS, and 32768 gives 0.
    const int peak = std::exchange(m_peak, -1);
    // log10(0) would be minus infinity, so complete silence gets a finite floor.
    if (peak == 0)
        return -160.0;
    return 20.0 * std::log10(double(peak) / 32768.0);
}

std::optional<QString> QtAudioRecorder::stop()
{
    if (m_levelSource) {
        m_levelSource->stop();
        m_levelSource.reset();
        // The stream belonged to the source just destroyed, so the pointer must not outlive it.
        m_levelStream = nullptr;
    }
    if (m_recorder && m_recorder->recorderState() != QMediaRecorder::StoppedState)
        m_recorder->stop();
    return std::exchange(m_path, std::nullopt);
}

void QtAudioRecorder::whenWritten(std::function<void()> done)
{
    if (!m_recorder || m_recorder->recorderState() == QMediaRecorder::StoppedState) {
        done();
        return;
    }
    // The file is closed when the recorder reaches its stopped state, or given up on an error.
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    // Shared because the callback is copied into both connections before their handles exist;
    // whichever signal comes first disconnects both.
    auto connections = std::make_shared<std::array<QMetaObject::Connection, 2>>();
    const auto once = [finish, connections] {
        for (const QMetaObject::Connection &connection : *connections)
            QObject::disconnect(connection);
        // Emptied before the call, so a signal raised from inside the callback cannot run it
        // twice.
        if (*finish)
            std::exchange(*finish, nullptr)();
    };
    (*connections)[0] = QObject::connect(m_recorder.get(), &QMediaRecorder::recorderStateChanged, m_recorder.get(),
                                         [once](QMediaRecorder::RecorderState state) {
                                             if (state == QMediaRecorder::StoppedState)
                                                 once();
                                         });
    (*connections)[1] = QObject::connect(m_recorder.get(), &QMediaRecorder::errorOccurred, m_recorder.get(), once);
}

void QtAudioRecorder::dispose()
{
    stop();
    m_recorder.reset();
    m_input.reset();
    m_session.reset();
}

} // namespace lanmere
