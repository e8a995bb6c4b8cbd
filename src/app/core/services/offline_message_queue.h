#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

#include "core/services/offline_message.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class Connectivity;
class Preferences;
template <typename T>
class OneShot;

// The texts whose sending met a failing network, kept in the preferences under
// "offline_message_queue" (one JSON text per message, in queue order) and resent, oldest
// first, whenever the device is online, under the id the optimistic item already carries.
// The app shell installs how to send and what to do with a message that is given up.
//
// A message is tried at most three times across runs and restarts; after a "retry" the run
// pauses 2 s before the next message. Runs are single flight; a trigger that arrives during
// a run starts one more run after it, so nothing enqueued meanwhile is left waiting. A
// message dequeued or cleared during a run is not sent by it.
class OfflineMessageQueue final : public QObject
{
    Q_OBJECT
public:
    using Sender = std::function<QCoro::Task<OfflineMessageSendResult>(OfflineMessage message)>;
    using PermanentFailureHandler = std::function<QCoro::Task<>(OfflineMessage message)>;

    static const QString kStorageKey; // "offline_message_queue"
    static constexpr std::int64_t kMaxTries = 3;
    static constexpr Scheduler::Duration kRetryPause{2000};

    // The process's queue, over Platform's preferences and connectivity.
    static OfflineMessageQueue &instance();

    // All three must outlive the queue.
    OfflineMessageQueue(Preferences &preferences, Connectivity &connectivity,
                        Scheduler &scheduler = Scheduler::global(), QObject *parent = nullptr);
    ~OfflineMessageQueue() override;

    // Loads the persisted queue, reads connectivity and follows it from then on, and starts a
    // run when online with something queued.
    void initialize();

    // Appends and persists the message before anything is sent, then starts a run when online.
    void enqueue(OfflineMessage message);
    // Removes every queued message with that id.
    void dequeue(const QString &id);
    // Empties the queue; false when the empty queue could not be persisted.
    bool clear();
    // Starts a run (or asks for one more after the run under way).
    void processQueue();

    // True until the first connectivity reading, then whether the device has a network.
    bool isOnline() const { return m_online; }
    bool isProcessing() const { return m_processing; }
    const QList<OfflineMessage> &messages() const { return m_queue; }

    void setMessageSender(Sender sender) { m_sender = std::move(sender); }
    void setOnPermanentFailure(PermanentFailureHandler handler) { m_onPermanentFailure = std::move(handler); }

private:
    void loadQueue();
    bool saveQueue();
    qsizetype indexOf(const QString &id) const;
    void onConnectivityChanged();
    QCoro::Task<> run();
    QCoro::Task<> giveUp(OfflineMessage message);

    Preferences &m_preferences;
    Connectivity &m_connectivity;
    Scheduler &m_scheduler;

    QList<OfflineMessage> m_queue;
    bool m_online = true;
    bool m_listening = false;
    bool m_processing = false;
    bool m_runRequested = false;
    Sender m_sender;
    PermanentFailureHandler m_onPermanentFailure;

    // The pause after a retry, so destruction can end a run that waits in it.
    std::shared_ptr<OneShot<bool>> m_pause;
    Scheduler::TimerId m_pauseTimer = 0;
};

} // namespace lanmere
