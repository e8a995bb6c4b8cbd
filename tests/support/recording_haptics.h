#pragma once

#include <QStringList>

#include "core/platform/haptics.h"

namespace lanmere::testing {

// Haptics that note each impact by name, installed as the process's haptics for its lifetime.
class RecordingHaptics final : public Haptics
{
public:
    RecordingHaptics() { Haptics::setSystem(this); }
    ~RecordingHaptics() override { Haptics::setSystem(nullptr); }
    RecordingHaptics(const RecordingHaptics &) = delete;
    RecordingHaptics &operator=(const RecordingHaptics &) = delete;

    void lightImpact() override { calls.append(QStringLiteral("light")); }
    void mediumImpact() override { calls.append(QStringLiteral("medium")); }
    void heavyImpact() override { calls.append(QStringLiteral("heavy")); }
    void selectionClick() override { calls.append(QStringLiteral("selection")); }

    QStringList calls;
};

} // namespace lanmere::testing
