#pragma once

#include <QString>

#include <optional>

namespace lanmere {

// The id of a red-packet or transfer message body: its "id" member in text form, trimmed.
// Nothing when the body is not a JSON object, has no "id", or the id is blank.
std::optional<QString> walletBodyId(const QString &body);

} // namespace lanmere
