#pragma once

#include <QStringList>

#include <memory>

#include "shared/utils/snackbar_utils.h"

namespace lanmere::testing {

// The texts of the bars on screen, oldest first: the one shown last, and those it sent away
// while they play their exit unless `withLeaving` is false.
inline QStringList barTexts(const AppSnackBar &bars, bool withLeaving = true)
{
    QStringList texts;
    for (const SnackBarEntry &bar : bars.state()) {
        if (withLeaving || !bar.leaving)
            texts.append(bar.message);
    }
    return texts;
}

// Notes the text of every bar as it is shown, in order, however soon it leaves again.
class ShownBars
{
public:
    explicit ShownBars(std::shared_ptr<AppSnackBar> bars) : m_bars(std::move(bars))
    {
        QObject::connect(m_bars.get(), &NotifierBase::stateChanged, m_bars.get(), [this] {
            for (const SnackBarEntry &bar : m_bars->state()) {
                if (bar.id > m_last) {
                    m_last = bar.id;
                    texts.append(bar.message);
                }
            }
        });
    }

    QStringList texts;

private:
    std::shared_ptr<AppSnackBar> m_bars;
    int m_last = 0;
};

} // namespace lanmere::testing
