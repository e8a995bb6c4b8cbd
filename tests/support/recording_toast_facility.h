#pragma once

#include <QList>

#include "core/services/desktop_notification_service/toast_facility.h"

namespace lanmere::testing {

// A toast facility that records the toasts it is asked to show and can be made to refuse.
class RecordingToastFacility final : public ToastFacility
{
public:
    QCoro::Task<bool> initialize(ToastRegistration, ResponseHandler) override { co_return true; }
    QCoro::Task<bool> show(Toast toast) override
    {
        if (failShows)
            co_return false;
        shown.append(std::move(toast));
        co_return true;
    }
    QCoro::Task<bool> cancel(int) override { co_return true; }

    bool failShows = false;
    QList<Toast> shown;
};

} // namespace lanmere::testing
