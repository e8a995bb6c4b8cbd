/*
 * Turns feedback messages into a list of bars for the host to draw and takes each one off again by
 * timer. The typed and plain entry points fill a SnackBarEntry and meet in present(), which
 * publishes it and schedules leave(). From there sendAway() marks the bar as leaving, and drop()
 * removes it once its exit time is over. Timers carry a bar's id rather than its position, so one
 * that fires after its bar is gone matches nothing.
 */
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
    SnackBarEntry bar;
    bar.message = std::move(message);
    bar.type = type;
    present(std::move(bar), shownFor);
}

void AppSnackBar::showPlain(PlainSnackBar plain)
{
    SnackBarEntry bar;
    bar.message = std::move(plain.text);
    bar.plain = true;
    bar.colour = plain.colour;
    bar.form = plain.form;
    bar.radius = plain.radius;
    present(std::move(bar), plain.shownFor);
}

void AppSnackBar::plain(QString text, Scheduler::Duration shownFor, QColor colour)
{
    PlainSnackBar bar;
    bar.text = std::move(text);
    bar.shownFor = shownFor;
    bar.colour = std::move(colour);
    showPlain(std::move(bar));
}

void AppSnackBar::plainFailure(const QString &fixedText, const QString &errorText, Scheduler::Duration shownFor)
{
    plain(fixedText + errorText, shownFor, QColor::fromRgba(kFailureColour));
}

void AppSnackBar::plainSuccess(QString text, Scheduler::Duration shownFor)
{
    plain(std::move(text), shownFor, QColor::fromRgba(kSuccessColour));
}

void AppSnackBar::present(SnackBarEntry bar, Scheduler::Duration shownFor)
{
    // Without a host the message is discarded, not queued for a later one.
    if (!hasHost() || isDisposed())
        return;
    QList<SnackBarEntry> bars = state();
    // A bar already on its way out is skipped by sendAway(), so its exit isn't timed twice.
    for (SnackBarEntry &shown : bars)
        sendAway(shown);
    const int id = m_nextId++;
    bar.id = id;
    bar.leaving = false;
    bars.append(std::move(bar));
    setState(std::move(bars));
    // With 2000 ms the bar starts leaving at 2000 and is dropped at 2200. If another bar replaces
    // it at 500, it is dropped at 700 and this timer finds no such id.
    after(shownFor, [this, id] { leave(id); });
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
    // The first test keeps an unmatched call from taking the count below zero. Timers still
    // pending after the list is emptied find no bar to change.
    if (m_hosts > 0 && --m_hosts == 0)
        setState({});
}

void AppSnackBar::dispose()
{
    // The callbacks capture this object, so none may stay scheduled once it is gone. Clearing the
    // list leaves the destructor's call nothing to cancel after an explicit dispose().
    for (const Scheduler::TimerId timer : std::as_const(m_timers))
        m_scheduler.cancel(timer);
    m_timers.clear();
    Notifier::dispose();
}

void AppSnackBar::after(Scheduler::Duration delay, Scheduler::Callback callback)
{
    // Timers that have fired are weeded out here, so the list doesn't grow with each message
    // shown.
    m_timers.removeIf([this](Scheduler::TimerId timer) { return !m_scheduler.isPending(timer); });
    m_timers.append(m_scheduler.schedule(delay, std::move(callback)));
}

void AppSnackBar::leave(int id)
{
    QList<SnackBarEntry> bars = state();
    const auto it = std::find_if(bars.begin(), bars.end(), [id](const SnackBarEntry &bar) { return bar.id == id; });
    // The state is published only when this call started the exit; a bar that is gone or already
    // leaving causes no update.
    if (it != bars.end() && sendAway(*it))
        setState(std::move(bars));
}

bool AppSnackBar::sendAway(SnackBarEntry &bar)
{
    if (bar.leaving)
        return false;
    bar.leaving = true;
    after(kExitDuration, [this, id = bar.id] { drop(id); });
    return true;
}

void AppSnackBar::drop(int id)
{
    QList<SnackBarEntry> bars = state();
    bars.removeIf([id](const SnackBarEntry &bar) { return bar.id == id; });
    setState(std::move(bars));
}

const Provider<AppSnackBar> appSnackBarProvider{"appSnackBar", [](ProviderContainer &container) {
    return std::make_shared<AppSnackBar>(container.scheduler());
}};

} // namespace lanmere
