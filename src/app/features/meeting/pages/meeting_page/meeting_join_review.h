#pragma once

#include <QList>
#include <QObject>

#include <boost/json/object.hpp>

#include <QCoroTask>

#include "features/meeting/pages/meeting_page/meeting_page_hooks.h"

namespace lanmere {

// The host's review of the requests to join the open meeting, one dialog at a time: a request
// that arrives while a dialog shows waits in the queue; "稍后处理" (or a dismissal) drops it for
// good; "拒绝" and "同意" send the answer, say how it went and reload the page silently. Requests
// reach only a host's page, and those still queued when the page closes are dropped.
class MeetingJoinReview final : public QObject
{
    Q_OBJECT
public:
    static inline const QString kReviewFailed = QStringLiteral("处理申请失败");

    explicit MeetingJoinReview(MeetingPageHooks hooks, QObject *parent = nullptr);
    ~MeetingJoinReview() override;

    // A "meeting_join_request" payload for this meeting.
    void _enqueueMeetingJoinRequest(boost::json::object payload);
    bool dialogOpen() const { return m_dialog != 0; }
    qsizetype queued() const { return m_queue.size(); }
    // The page goes: the dialog shown closes without an answer and the queue is dropped.
    void dispose();

private:
    QCoro::Task<> _processJoinRequestQueue();
    // The button chosen in the review dialog: 1 "拒绝", 2 "同意", anything else no answer.
    QCoro::Task<int> askAbout(QString name);

    MeetingPageHooks m_hooks;
    QList<boost::json::object> m_queue;
    int m_dialog = 0; // the review dialog open now
    bool m_dialogOpen = false;
    bool m_disposed = false;
};

} // namespace lanmere
