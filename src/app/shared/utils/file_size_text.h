#pragma once

#include <QString>

#include <cstdint>

namespace lanmere {

// A byte count as the file bubble, the video chips and the media browser show it: below
// 1024 the number and " B", then KB, MB and GB in steps of 1024 with one decimal ("1.5 KB").
QString fileSizeText(std::int64_t bytes);

// The same as the storage settings show it: gigabytes with two decimals ("1.00 GB").
QString storageSizeText(std::int64_t bytes);

// The same, but empty for nothing to show (0 or less), as the video card's chip wants it.
QString fileSizeChipText(std::int64_t bytes);

} // namespace lanmere
