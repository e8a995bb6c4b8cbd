/*
 * Keeps unsent messages in a list mirrored to the preferences and drains it with a coroutine that
 * sends one message at a time. Loading, enqueueing and coming back online all lead to
 * processQueue, which lets a single run through. The run walks a snapshot but looks each id up
 * again in the live list, since that list may change while a send is awaited. Success removes the
 * message, a retry raises its count, and giving up reports and then removes it. Install the sender
 * before initialize, or the loaded messages wait for a later trigger.
 */
#include "offline_message_queue.h"

#include <QPointer>
#include <QStringList>

#include <boost/json/value.hpp>

#include "core/platform/connectivity.h"
#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/services/api/one_shot.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

const QString OfflineMessageQueue::kStorageKey = QStringLiteral("offline_message_queue");

OfflineMessageQueue &OfflineMessageQueue::instance()
{
    // Never destroyed: it serves the process to its end.
    static auto *queue = new OfflineMessageQueue(Platform::preferences(), Platform::connectivity());
    return *queue;
}

OfflineMessageQueue::OfflineMessageQueue(Preferences &preferences, Connectivity &connectivity,
                                         Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_preferences(preferences), m_connectivity(connectivity), m_scheduler(scheduler)
{
}

OfflineMessageQueue::~OfflineMessageQueue()
{
    // A run waiting in its pause ends here instead of resuming into a dead queue.
    if (m_pause) {
        // The timer goes first so that it cannot complete the same pause with true; the false
        // given below makes run return without touching a member again.
        m_scheduler.cancel(m_pauseTimer);
        std::shared_ptr<OneShot<bool>> pause = std::move(m_pause);
        pause->complete(false);
    }
}

void OfflineMessageQueue::initialize()
{
    loadQueue();
    m_online = m_connectivity.isOnline();
    // A second call reloads the list but must not connect again, or each change would be handled
    // twice.
    if (!m_listening) {
        m_listening = true;
        connect(&m_connectivity, &Connectivity::changed, this, &OfflineMessageQueue::onConnectivityChanged);
    }
    if (m_online && !m_queue.isEmpty())
        processQueue();
}

void OfflineMessageQueue::enqueue(OfflineMessage message)
{
    m_queue.append(std::move(message));
    saveQueue();
    if (m_online)
        processQueue();
}

void OfflineMessageQueue::dequeue(const QString &id)
{
    m_queue.removeIf([&id](const OfflineMessage &message) { return message.id == id; });
    saveQueue();
}

bool OfflineMessageQueue::clear()
{
    m_queue.clear();
    return saveQueue();
}

void OfflineMessageQueue::processQueue()
{
    if (m_processing) {
        m_runRequested = true;
        return;
    }
    if (m_queue.isEmpty() || !m_sender)
        return;
    // Set before run, which executes synchronously up to its first suspension and may already meet
    // new triggers there.
    m_processing = true;
    run();
}

void OfflineMessageQueue::onConnectivityChanged()
{
    // Only the step from offline to online starts a run; a change that stays online does not.
    const bool wasOnline = m_online;
    m_online = m_connectivity.isOnline();
    if (!wasOnline && m_online)
        processQueue();
}

void OfflineMessageQueue::loadQueue()
{
    m_queue.clear();
    const QStringList stored = m_preferences.getStringList(kStorageKey).value_or(QStringList());
    for (const QString &text : stored) {
        const std::optional<boost::json::value> json = json::parseText(text);
        // An unreadable entry is skipped without losing the others, and the next save leaves it
        // out.
        if (!json)
            continue;
        if (std::optional<OfflineMessage> message = OfflineMessage::fromJson(*json))
            m_queue.append(std::move(*message));
    }
}

bool OfflineMessageQueue::saveQueue()
{
    QStringList stored;
    stored.reserve(m_queue.size());
    for (const OfflineMessage &message : std::as_const(m_queue))
        stored.append(json::writeString(message.toJson()));
    return m_preferences.setStringList(kStorageKey, stored);
}

qsizetype OfflineMessageQueue::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_queue.size(); ++i) {
        if (m_queue.at(i).id == id)
            return i;
    }
    return -1;
}

QCoro::Task<> OfflineMessageQueue::run()
{
    QPointer<OfflineMessageQueue> self(this);
    // The run's order is fixed at its start; what is dequeued meanwhile is skipped.
    const QList<OfflineMessage> snapshot = m_queue;
    for (const OfflineMessage &entry : snapshot) {
        if (!m_online || !m_sender)
            break;
        const qsizetype at = indexOf(entry.id);
        if (at < 0)
            continue;
        const OfflineMessage message = m_queue.at(at);

        // A copy: the callable must live until its task ends, even if it is replaced.
        const Sender sender = m_sender;
        std::optional<OfflineMessageSendResult> result;
        try {
            result = co_await sender(message);
        } catch (...) {
            // A sender that raises counts as a failed try without the pause.
        }
        if (!self)
            co_return;

        if (result == OfflineMessageSendResult::Success) {
            dequeue(message.id);
            continue;
        }
        if (result == OfflineMessageSendResult::PermanentFailure) {
            co_await giveUp(message);
            if (!self)
                co_return;
            continue;
        }

        // The list may have shifted or lost this message during the send, so the earlier index is
        // not reused.
        const qsizetype current = indexOf(message.id);
        if (current < 0)
            continue;
        const std::int64_t tries = ++m_queue[current].retryCount;
        // A stored count of 1 becomes 2 and the message stays queued for a later run; a stored 2
        // becomes 3 and it is given up.
        if (tries >= kMaxTries) {
            co_await giveUp(m_queue.at(current));
            if (!self)
                co_return;
            continue;
        }
        // Persisted before the pause, so a restart does not grant fresh tries.
        saveQueue();
        if (result) {
            auto pause = OneShot<bool>::create();
            m_pause = pause;
            m_pauseTimer = m_scheduler.schedule(kRetryPause, [pause] { pause->complete(true); });
            const bool resumed = co_await *pause;
            if (!resumed || !self)
                co_return;
            m_pause.reset();
        }
    }

    // Cleared first, since processQueue would otherwise only set the request flag again and no run
    // would follow.
    m_processing = false;
    if (std::exchange(m_runRequested, false))
        processQueue();
}

// Takes the message by value, because the queue entry it came from can move or vanish while the
// handler is awaited.
QCoro::Task<> OfflineMessageQueue::giveUp(OfflineMessage message)
{
    QPointer<OfflineMessageQueue> self(this);
    const PermanentFailureHandler handler = m_onPermanentFailure;
    if (handler) {
        try {
            co_await handler(message);
        } catch (...) {
            // Reported once either way; a failing report must not bring the message back.
        }
        if (!self)
            co_return;
    }
    dequeue(message.id);
}

} // namespace lanmere
