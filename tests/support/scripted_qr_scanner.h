#pragma once

#include <QStringList>

#include <memory>
#include <optional>

#include "core/platform/qr_scanner.h"

namespace lanmere::testing {

// What the scripted scanners of a test do and saw: starts and stops, torch requests, the
// pictures asked for; the test sets how a start, a torch request and a picture end.
struct QrScannerScript
{
    int starts = 0;
    int stops = 0;
    int torchRequests = 0;
    QStringList analyzed;
    bool startSucceeds = true;
    bool torchSucceeds = true;
    bool torchAvailable = true;
    std::optional<QrScannerError> error;
    // What a picture gives: its codes' texts, or nothing (it could not be analysed).
    std::optional<QStringList> pictureTexts;
};

// A scanner that does what its script says, and reports detections when the test asks.
class ScriptedQrScanner final : public QrScanner
{
public:
    explicit ScriptedQrScanner(std::shared_ptr<QrScannerScript> script) : m_script(std::move(script)) {}

    QCoro::Task<bool> start() override
    {
        ++m_script->starts;
        co_return m_script->startSucceeds;
    }
    QCoro::Task<> stop() override
    {
        ++m_script->stops;
        co_return;
    }
    QCoro::Task<bool> toggleTorch() override
    {
        ++m_script->torchRequests;
        co_return m_script->torchSucceeds;
    }
    QCoro::Task<std::optional<QStringList>> analyzeImage(QString path) override
    {
        m_script->analyzed.append(path);
        co_return m_script->pictureTexts;
    }
    std::optional<QrScannerError> error() const override { return m_script->error; }
    bool hasTorch() const override { return m_script->torchAvailable; }

    // The camera saw these codes.
    void see(const QStringList &rawValues) { Q_EMIT detected(rawValues); }
    void reportError() { Q_EMIT errorChanged(); }

private:
    std::shared_ptr<QrScannerScript> m_script;
};

} // namespace lanmere::testing
