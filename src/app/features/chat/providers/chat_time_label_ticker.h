#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

#include "core/utils/scheduler.h"
#include "core/utils/timestamp.h"

namespace lanmere {

class AppLifecycle;

// Keeps relative time labels ("刚刚", "3分钟前", "昨天 …") true while they are shown: one timer,
// set for the next moment any shown label changes, never while none will or the window is
// hidden. The rows are the owner's: it says when the next label changes and re-derives the
// labels due by a time.
class ChatTimeLabelTicker : public QObject
{
    Q_OBJECT
public:
    using NextChange = std::function<std::optional<Timestamp>(Timestamp now)>;
    using Refresh = std::function<void(Timestamp now)>;

    ChatTimeLabelTicker(Scheduler &scheduler, AppLifecycle &lifecycle, NextChange nextChange, Refresh refresh,
                        QObject *parent = nullptr);

    // The rows changed: the next change may be another.
    void rearm();
    bool isArmed() const { return m_timer.isActive(); }

private:
    bool shown() const;
    void tick();

    Scheduler &m_scheduler;
    QPointer<AppLifecycle> m_lifecycle;
    NextChange m_nextChange;
    Refresh m_refresh;
    SingleTimer m_timer;
};

} // namespace lanmere
