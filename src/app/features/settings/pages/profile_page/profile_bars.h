#pragma once

#include <QString>

#include "shared/utils/snackbar_utils.h"

namespace lanmere::profile_bars {

inline constexpr double kRadius = 10;

// The editor's failure: a red floating bar with corners of 10, shown for the usual 4 s.
inline void failure(AppSnackBar &bars, QString text)
{
    PlainSnackBar bar;
    bar.text = std::move(text);
    bar.colour = QColor::fromRgba(AppSnackBar::kFailureColour);
    bar.radius = kRadius;
    bars.showPlain(std::move(bar));
}

} // namespace lanmere::profile_bars
