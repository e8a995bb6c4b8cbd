#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace lanmere {

// What the system needs to route toast clicks back to this client (used by the Windows layer;
// other systems take only the name).
struct ToastRegistration
{
    QString appName;
    QString appUserModelId;
    QString activatorGuid;
};

// One toast: a title, a body and the application's name under them; the payload comes back
// when the user clicks it. A toast shown with the id of an earlier one replaces it.
struct Toast
{
    int id = 0;
    QString title;
    QString body;
    QString appName;
    QString payload;
};

// The system's toast facility. Every operation ends with false (never an exception) when the
// facility refuses or fails.
class ToastFacility
{
public:
    using ResponseHandler = std::function<void(std::optional<QString> payload)>;

    virtual ~ToastFacility() = default;

    // Readies the facility; `onResponse` gets the payload of each clicked toast on the event loop.
    virtual QCoro::Task<bool> initialize(ToastRegistration registration, ResponseHandler onResponse) = 0;
    virtual QCoro::Task<bool> show(Toast toast) = 0;
    virtual QCoro::Task<bool> cancel(int id) = 0;
};

} // namespace lanmere
