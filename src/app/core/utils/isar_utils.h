#pragma once

#include <cstdint>

#include <QStringView>

namespace lanmere {

// The store key of a record's text id: a 64-bit FNV-1a variant over the UTF-16 code units,
// high byte first, starting from the 32-bit offset basis. Stored keys depend on the exact
// bit pattern, so it must never change.
std::int64_t fastHash(QStringView text) noexcept;

} // namespace lanmere
