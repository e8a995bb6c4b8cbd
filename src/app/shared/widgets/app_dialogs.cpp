/*
 * Keeps the list of open dialogs and, for each, a one-shot answer its caller can await. add()
 * registers a dialog in both places, and finish() is the single way out: a chosen button, a
 * dismissal, a close, the last host leaving and disposal all go through it. The state is what
 * hosts show and m_waiting is what callers wait on, so the two must change together.
 */
#include "shared/widgets/app_dialogs.h"

#include <algorithm>

#include "core/services/api/one_shot.h"

namespace lanmere {

const QUrl kAppDialogComponent(QStringLiteral("qrc:/Lanmere/Kit/widgets/AppDialog.qml"));

QVariantMap appDialogButton(const QString &text, const char *role, const char *name)
{
    return {{QStringLiteral("text"), text},
            {QStringLiteral("role"), QString::fromLatin1(role)},
            {QStringLiteral("name"), QString::fromLatin1(name)}};
}

AppDialogs::AppDialogs() = default;

AppDialogs::~AppDialogs()
{
    dispose();
}

QCoro::Task<int> AppDialogs::show(QString title, QString text, QStringList buttons, bool dismissible)
{
    AppDialogEntry entry;
    entry.title = std::move(title);
    entry.text = std::move(text);
    entry.buttons = std::move(buttons);
    entry.dismissible = dismissible;
    const int id = add(std::move(entry));
    // Without a host add() returned 0, which is never a waiting id, so result() completes with
    // kDismissed.
    co_return co_await result(id);
}

int AppDialogs::open(QUrl component, QVariantMap properties, bool dismissible)
{
    AppDialogEntry entry;
    entry.component = std::move(component);
    entry.properties = std::move(properties);
    entry.dismissible = dismissible;
    return add(std::move(entry));
}

QCoro::Task<int> AppDialogs::result(int id)
{
    const auto waiting = m_waiting.find(id);
    if (waiting == m_waiting.end())
        co_return kDismissed;
    // A copy of the pointer, because finish() erases the map entry before it completes the answer.
    // A dialog answered before result() is called has no entry left and gives kDismissed.
    const std::shared_ptr<OneShot<int>> answer = waiting->second;
    // Completed by finish(), which touches nothing of this object afterwards.
    co_return co_await *answer;
}

void AppDialogs::close(int id, int answer)
{
    finish(id, answer);
}

int AppDialogs::add(AppDialogEntry entry)
{
    // Ids start at 1, which leaves 0 free to mean that nothing was opened.
    if (!hasHost() || isDisposed())
        return 0;
    const int id = m_nextId++;
    entry.id = id;
    // Entered before the state is set, so an answer given as soon as the dialog appears finds its
    // entry.
    m_waiting.emplace(id, OneShot<int>::create());
    QList<AppDialogEntry> open = state();
    open.append(std::move(entry));
    setState(std::move(open));
    return id;
}

void AppDialogs::addHost()
{
    ++m_hosts;
}

void AppDialogs::removeHost()
{
    if (m_hosts > 0 && --m_hosts == 0) {
        // The count is already 0 here, so a caller that resumes and opens another dialog is
        // refused by add(). The loop takes begin() afresh each time because finish() erases
        // entries and resumes callers, who may change the map.
        while (!m_waiting.empty())
            finish(m_waiting.begin()->first, kDismissed);
    }
}

void AppDialogs::choose(int id, int button)
{
    // Negative buttons are refused, so a choice cannot pass for kDismissed (-1). With two button
    // texts 0 and 1 are accepted and 2 is ignored; a dialog with its own component has no upper
    // limit here.
    const auto it = std::find_if(state().begin(), state().end(), [id](const AppDialogEntry &entry) {
        return entry.id == id;
    });
    // A dialog of its own knows its buttons.
    if (it != state().end() && button >= 0 && (!it->component.isEmpty() || button < it->buttons.size()))
        finish(id, button);
}

void AppDialogs::dismiss(int id)
{
    const auto it = std::find_if(state().begin(), state().end(), [id](const AppDialogEntry &entry) {
        return entry.id == id;
    });
    if (it != state().end() && it->dismissible)
        finish(id, kDismissed);
}

void AppDialogs::dispose()
{
    // Runs before the base's dispose() because finish() still sets the state. Nobody is left
    // waiting, and a second call finds the map empty.
    while (!m_waiting.empty())
        finish(m_waiting.begin()->first, kDismissed);
    Notifier::dispose();
}

void AppDialogs::finish(int id, int result)
{
    // The entry is erased before anyone is told, so a second answer for the same id stops here and
    // each caller is completed once.
    const auto waiting = m_waiting.find(id);
    if (waiting == m_waiting.end())
        return;
    const std::shared_ptr<OneShot<int>> shot = waiting->second;
    m_waiting.erase(waiting);
    QList<AppDialogEntry> open = state();
    open.removeIf([id](const AppDialogEntry &entry) { return entry.id == id; });
    setState(std::move(open));
    // Last: the waiting caller resumes inside complete() and may end this object.
    shot->complete(result);
}

const Provider<AppDialogs> appDialogsProvider{"appDialogs", [](ProviderContainer &) {
    return std::make_shared<AppDialogs>();
}};

} // namespace lanmere
