#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/scheduler.h"

namespace lanmere {

enum class SnackBarType { info, success, warning, error };

// One feedback bar as the host shows it; a leaving bar plays its exit and is then dropped.
struct SnackBarEntry
{
    int id = 0;
    QString message; // shown as plain text
    SnackBarType type = SnackBarType::info;
    bool leaving = false;

    friend bool operator==(const SnackBarEntry &, const SnackBarEntry &) = default;
};

// The typed floating feedback bar over the root view. One bar shows at a time; a new one waits
// in turn until those before it have had their time and left, so no message goes unread.
// With no host in a window, nothing is shown (and nothing waits).
class AppSnackBar final : public Notifier<QList<SnackBarEntry>>
{
public:
    static constexpr Scheduler::Duration kShownFor{2000};
    static constexpr Scheduler::Duration kExitDuration{200};

    explicit AppSnackBar(Scheduler &scheduler);
    ~AppSnackBar() override;

    void show(QString message, SnackBarType type, Scheduler::Duration shownFor = kShownFor);
    void success(QString message) { show(std::move(message), SnackBarType::success); }
    void warning(QString message) { show(std::move(message), SnackBarType::warning); }
    void error(QString message) { show(std::move(message), SnackBarType::error); }

    static QColor background(SnackBarType type);
    static QString glyph(SnackBarType type);

    bool hasHost() const { return m_hosts > 0; }
    void addHost();
    // The last host leaving drops every bar.
    void removeHost();

    void dispose() override;

private:
    struct Waiting
    {
        QString message;
        SnackBarType type;
        Scheduler::Duration shownFor;
    };

    void present(Waiting bar);
    void after(Scheduler::Duration delay, Scheduler::Callback callback);
    void leave(int id);
    void drop(int id);

    Scheduler &m_scheduler;
    int m_hosts = 0;
    int m_nextId = 1;
    QList<Scheduler::TimerId> m_timers;
    QList<Waiting> m_waiting;
};

extern const Provider<AppSnackBar> appSnackBarProvider;

} // namespace lanmere
