#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/scheduler.h"

namespace lanmere {

enum class SnackBarType { info, success, warning, error };

// Where a bar sits: floating above the bottom with rounded corners, or across the bottom edge.
enum class SnackBarForm { floating, bottomEdge };

// A plain bar: only its text, in the theme's bar colour unless the caller gives one.
struct PlainSnackBar
{
    static constexpr Scheduler::Duration kDefaultTime{4000};

    QString text;
    Scheduler::Duration shownFor = kDefaultTime;
    QColor colour;       // invalid: the theme's bar
    SnackBarForm form = SnackBarForm::floating;
    double radius = -1;  // a floating bar's corners; negative: the theme's
};

// One feedback bar as the host shows it; a leaving bar plays its exit and is then dropped.
struct SnackBarEntry
{
    int id = 0;
    QString message; // shown as plain text
    SnackBarType type = SnackBarType::info;
    bool leaving = false;
    // A plain bar has no icon and takes its colour and form from here.
    bool plain = false;
    QColor colour;
    SnackBarForm form = SnackBarForm::floating;
    double radius = -1;

    friend bool operator==(const SnackBarEntry &, const SnackBarEntry &) = default;
};

// The floating feedback bar over the root view, typed (an icon on its kind's colour) or plain.
// One bar shows at a time: a new one, of either kind, shows at once and sends the one on screen
// away (it plays its exit under the new one), so each result is seen as it happens. With no
// host in a window, nothing is shown.
class AppSnackBar final : public Notifier<QList<SnackBarEntry>>
{
public:
    static constexpr Scheduler::Duration kShownFor{2000};
    static constexpr Scheduler::Duration kExitDuration{200};
    // The plain bars' usual times: the default, the short bar, a copy confirmation.
    static constexpr Scheduler::Duration kPlainShownFor = PlainSnackBar::kDefaultTime;
    static constexpr Scheduler::Duration kShortShownFor{2000};
    static constexpr Scheduler::Duration kCopiedShownFor{1000};
    // The plain failure and success bars' colours.
    static constexpr quint32 kFailureColour = 0xFFE53935;
    static constexpr quint32 kSuccessColour = 0xFF4FAE4E;

    explicit AppSnackBar(Scheduler &scheduler);
    ~AppSnackBar() override;

    void show(QString message, SnackBarType type, Scheduler::Duration shownFor = kShownFor);
    void success(QString message) { show(std::move(message), SnackBarType::success); }
    void warning(QString message) { show(std::move(message), SnackBarType::warning); }
    void error(QString message) { show(std::move(message), SnackBarType::error); }

    void showPlain(PlainSnackBar bar);
    // Without a colour, in the theme's bar.
    void plain(QString text, Scheduler::Duration shownFor = kPlainShownFor, QColor colour = {});
    // The red bar: the screen's fixed text, then the error's own.
    void plainFailure(const QString &fixedText, const QString &errorText,
                      Scheduler::Duration shownFor = kPlainShownFor);
    void plainSuccess(QString text, Scheduler::Duration shownFor = kPlainShownFor);

    static QColor background(SnackBarType type);
    static QString glyph(SnackBarType type);

    bool hasHost() const { return m_hosts > 0; }
    void addHost();
    // The last host leaving drops every bar.
    void removeHost();

    void dispose() override;

private:
    void present(SnackBarEntry bar, Scheduler::Duration shownFor);
    void after(Scheduler::Duration delay, Scheduler::Callback callback);
    void leave(int id);
    // Starts the bar's exit; false when it is already leaving.
    bool sendAway(SnackBarEntry &bar);
    void drop(int id);

    Scheduler &m_scheduler;
    int m_hosts = 0;
    int m_nextId = 1;
    QList<Scheduler::TimerId> m_timers;
};

extern const Provider<AppSnackBar> appSnackBarProvider;

} // namespace lanmere
