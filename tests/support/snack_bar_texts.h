#pragma once

#include <QStringList>

#include "shared/utils/snackbar_utils.h"

namespace lanmere::testing {

// The texts of the bars showing or waiting, oldest first; leaving ones only when asked.
inline QStringList barTexts(const AppSnackBar &bars, bool withLeaving = true)
{
    QStringList texts;
    for (const SnackBarEntry &bar : bars.state()) {
        if (withLeaving || !bar.leaving)
            texts.append(bar.message);
    }
    return texts;
}

} // namespace lanmere::testing
