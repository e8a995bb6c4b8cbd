#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <QCoroTask>

#include <map>
#include <memory>

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace lanmere {

template<typename T>
class OneShot;

// One dialog as the root dialog host shows it: the kit's AppDialog with these texts, or the
// given component (an AppDialog of its own) with these properties.
struct AppDialogEntry
{
    int id = 0;
    QString title;
    QString text; // outside text is welcome: it is shown as plain text
    QStringList buttons;
    bool dismissible = true;
    QUrl component;
    QVariantMap properties;

    friend bool operator==(const AppDialogEntry &, const AppDialogEntry &) = default;
};

// The kit's AppDialog, for open().
extern const QUrl kAppDialogComponent;
// One button of the kit's AppDialog: its text, its role ("accept", "reject" or "destructive",
// in red) and the objectName tests find it by.
QVariantMap appDialogButton(const QString &text, const char *role, const char *name);

// The application-wide dialogs, shown over whatever screen is open by the root dialog host
// (AppDialogHost in the root view). The state is the dialogs open now, oldest first.
class AppDialogs final : public Notifier<QList<AppDialogEntry>>
{
public:
    static constexpr int kDismissed = -1;

    AppDialogs();
    ~AppDialogs() override;

    // Shows a dialog and completes with the index of the chosen button, or kDismissed: when
    // it was dismissed (Esc or a click beside it, only when dismissible), when no root view is
    // loaded to show it (then nothing is shown), or when the root view went away meanwhile.
    QCoro::Task<int> show(QString title, QString text, QStringList buttons, bool dismissible = true);

    // Shows the AppDialog `component` made with `properties`; 0 when there is no root view to
    // show it. Its answer (as show()'s) is awaited with result(); its caller may close it at any
    // time, dismissible or not.
    int open(QUrl component, QVariantMap properties, bool dismissible = true);
    // The answer of an open dialog; kDismissed for one that is not open.
    QCoro::Task<int> result(int id);
    // Closes an open dialog with this answer; nothing for one that is not open.
    void close(int id, int answer = kDismissed);

    // The host's side.
    bool hasHost() const { return m_hosts > 0; }
    void addHost();
    // The last host leaving dismisses every open dialog.
    void removeHost();
    // A button of an open dialog was chosen; anything else (a stale id, a button it does not
    // have) is ignored.
    void choose(int id, int button);
    // Refused for a dialog that is not dismissible.
    void dismiss(int id);

    void dispose() override;

private:
    int add(AppDialogEntry entry);
    void finish(int id, int result);

    int m_hosts = 0;
    int m_nextId = 1;
    std::map<int, std::shared_ptr<OneShot<int>>> m_waiting;
};

extern const Provider<AppDialogs> appDialogsProvider;

} // namespace lanmere
