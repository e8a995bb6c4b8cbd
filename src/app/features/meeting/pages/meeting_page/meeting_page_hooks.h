#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace lanmere {

class AppDialogs;
class MeetingService;
class Scheduler;
struct MeetingDetail;

// What the meeting page lends the parts that act on its behalf (the socket's events, the
// join-request review, the host's tools): its services, its identity and a few of its own
// steps. Every callback is the page's and safe to call while the page lives.
struct MeetingPageHooks
{
    std::shared_ptr<MeetingService> meetings;
    std::shared_ptr<AppDialogs> dialogs;
    Scheduler *scheduler = nullptr;
    QString meetingId;
    QString currentUserId; // empty without a signed-in user
    // The page is still there to be changed.
    std::function<bool()> isShown;
    // The user is the host by the page's last detail.
    std::function<bool()> isHost;
    // The page's last detail; null without one.
    std::function<const MeetingDetail *()> detail;
    // A plain bar for the user.
    std::function<void(const QString &)> message;
    // A detail load that keeps the screen as it is.
    std::function<QCoro::Task<>()> silentLoad;
};

} // namespace lanmere
