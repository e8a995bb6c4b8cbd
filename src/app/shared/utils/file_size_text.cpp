/*
 * Formats byte counts; the public functions share sizeText() and differ in gigabyte decimals or in
 * how they treat zero.
 */
#include "shared/utils/file_size_text.h"

#include <algorithm>

namespace lanmere {

namespace {

QString sizeText(std::int64_t bytes, int gigabyteDecimals)
{
    // A negative size from a server is no size: "0 B", never "-5 B".
    bytes = std::max<std::int64_t>(bytes, 0);
    constexpr std::int64_t kKb = 1024;
    constexpr std::int64_t kMb = kKb * 1024;
    constexpr std::int64_t kGb = kMb * 1024;
    if (bytes < kKb)
        return QString::number(bytes) + QStringLiteral(" B");
    // Divides as double to keep the fraction: 1536 bytes over 1024 gives "1.5 KB".
    const auto scaled = [bytes](std::int64_t unit, const char *name) {
        return QString::number(double(bytes) / double(unit), 'f', 1) + u' ' + QLatin1String(name);
    };
    if (bytes < kMb)
        return scaled(kKb, "KB");
    if (bytes < kGb)
        return scaled(kMb, "MB");
    // 1,610,612,736 bytes read "1.5 GB" with one decimal and "1.50 GB" with two.
    return QString::number(double(bytes) / double(kGb), 'f', gigabyteDecimals) + QStringLiteral(" GB");
}

} // namespace

QString fileSizeText(std::int64_t bytes)
{
    return sizeText(bytes, 1);
}

QString storageSizeText(std::int64_t bytes)
{
    return sizeText(bytes, 2);
}

QString fileSizeChipText(std::int64_t bytes)
{
    return bytes > 0 ? fileSizeText(bytes) : QString();
}

} // namespace lanmere
