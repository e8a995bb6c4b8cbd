#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <optional>

#include "core/utils/scheduler.h"

namespace lanmere::server_nodes {

inline constexpr std::chrono::seconds kProbeLimit{10};    // each phase of one probe
inline constexpr std::chrono::seconds kGroupLimit{11};    // several probes at once

// GET node + "/api/v1/ping" on a client of its own; true only for status 200. Certificates
// are validated as for every request.
QCoro::Task<bool> probeNode(QString node, Scheduler &scheduler);

// One node: that probe alone. Several: probed at once, the first that answers wins; nothing
// when all fail or none answered within kGroupLimit (probes still running are left to end).
QCoro::Task<std::optional<QString>> probeFastestGroup(QStringList nodes, Scheduler &scheduler);

} // namespace lanmere::server_nodes
