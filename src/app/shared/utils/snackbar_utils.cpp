#include "shared/utils/snackbar_utils.h"

#include <algorithm>

#include "core/state/provider_container.h"

namespace lanmere {

AppSnackBar::AppSnackBar(Scheduler &scheduler) : m_scheduler(scheduler) {}

AppSnackBar::~AppSnackBar()
{
    dispose();
}

void AppSnackBar::show(QString message, SnackBarType type, Scheduler::Duration shownFor)
{
    if (!hasHost() || isDisposed())
        return;
    Waiting bar{std::move(message), type, shownFor};
    if (state().isEmpty() && m_waiting.isEmpty())
        present(std::move(bar));
    else
        m_waiting.append(std::move(bar));
}

void AppSnackBar::present(Waiting bar)
{
    const int id = m_nextId++;
    QList<SnackBarEntry> bars = state();
    bars.append(SnackBarEntry{id, std::move(bar.message), bar.type, false});
    setState(std::move(bars));
    after(bar.shownFor, [this, id] { leave(id); });
}

QColor AppSnackBar::background(SnackBarType type)
{
    switch (type) {
    case SnackBarType::info:
        return QColor(0xFF2196F3);
    case SnackBarType::success:
        return QColor(0xFF4CAF50);
    case SnackBarType::warning:
        return QColor(0xFFFFA726);
    case SnackBarType::error:
        break;
    }
    return QColor(0xFFE53935);
}

QString AppSnackBar::glyph(SnackBarType type)
{
    switch (type) {
    case SnackBarType::info:
        return QStringLiteral("info_outline");
    case SnackBarType::success:
        return QStringLiteral("check_circle_outline");
    case SnackBarType::warning:
        return QStringLiteral("warning_outline");
    case SnackBarType::error:
        break;
    }
    return QStringLiteral("error_outline");
}

void AppSnackBar::addHost()
{
    ++m_hosts;
}

void AppSnackBar::removeHost()
{
    if (m_hosts > 0 && --m_hosts == 0) {
        m_waiting.clear();
        setState({});
    }
}

void AppSnackBar::dispose()
{
    for (const Scheduler::TimerId timer : std::as_const(m_timers))
        m_scheduler.cancel(timer);
    m_timers.clear();
    m_waiting.clear();
    Notifier::dispose();
}

void AppSnackBar::after(Scheduler::Duration delay, Scheduler::Callback callback)
{
    m_timers.removeIf([this](Scheduler::TimerId timer) { return !m_scheduler.isPending(timer); });
    m_timers.append(m_scheduler.schedule(delay, std::move(callback)));
}

void AppSnackBar::leave(int id)
{
    QList<SnackBarEntry> bars = state();
    const auto it = std::find_if(bars.begin(), bars.end(), [id](const SnackBarEntry &bar) { return bar.id == id; });
    if (it == bars.end() || it->leaving)
        return;
    it->leaving = true;
    setState(std::move(bars));
    after(kExitDuration, [this, id] { drop(id); });
}

void AppSnackBar::drop(int id)
{
    QList<SnackBarEntry> bars = state();
    bars.removeIf([id](const SnackBarEntry &bar) { return bar.id == id; });
    setState(std::move(bars));
    if (state().isEmpty() && !m_waiting.isEmpty())
        present(m_waiting.takeFirst());
}

const Provider<AppSnackBar> appSnackBarProvider{"appSnackBar", [](ProviderContainer &container) {
    return std::make_shared<AppSnackBar>(container.scheduler());
}};

} // namespace lanmere
