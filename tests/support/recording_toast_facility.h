#pragma once

#include <QList>

#include "core/services/desktop_notification_service/toast_facility.h"

namespace lanmere::testing {

// A toast facility that records the toasts it is asked to show and can be made to refuse;
// click() answers as the system does when the user clicks a toast.
class RecordingToastFacility final : public ToastFacility
{
public:
    QCoro::Task<bool> initialize(ToastRegistration, ResponseHandler onResponse) override
    {
        m_onResponse = std::move(onResponse);
        co_return true;
    }
    QCoro::Task<bool> show(Toast toast) override
    {
        if (failShows)
            co_return false;
        shown.append(std::move(toast));
        co_return true;
    }
    QCoro::Task<bool> cancel(int id) override
    {
        cancelled.append(id);
        co_return true;
    }

    void click(std::optional<QString> payload)
    {
        if (m_onResponse)
            m_onResponse(std::move(payload));
    }

    bool failShows = false;
    QList<Toast> shown;
    QList<int> cancelled; // ids, in order

private:
    ResponseHandler m_onResponse;
};

} // namespace lanmere::testing
