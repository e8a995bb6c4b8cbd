#include "shared/widgets/app_dialogs.h"

#include <algorithm>

#include "core/services/api/one_shot.h"

namespace lanmere {

AppDialogs::AppDialogs() = default;

AppDialogs::~AppDialogs()
{
    dispose();
}

QCoro::Task<int> AppDialogs::show(QString title, QString text, QStringList buttons, bool dismissible)
{
    if (!hasHost() || isDisposed())
        co_return kDismissed;
    const int id = m_nextId++;
    const std::shared_ptr<OneShot<int>> result = OneShot<int>::create();
    m_waiting.emplace(id, result);
    QList<AppDialogEntry> open = state();
    open.append(AppDialogEntry{id, std::move(title), std::move(text), std::move(buttons), dismissible});
    setState(std::move(open));
    // Completed by finish(), which touches nothing of this object afterwards.
    co_return co_await *result;
}

void AppDialogs::addHost()
{
    ++m_hosts;
}

void AppDialogs::removeHost()
{
    if (m_hosts > 0 && --m_hosts == 0) {
        while (!m_waiting.empty())
            finish(m_waiting.begin()->first, kDismissed);
    }
}

void AppDialogs::choose(int id, int button)
{
    const auto it = std::find_if(state().begin(), state().end(), [id](const AppDialogEntry &entry) {
        return entry.id == id;
    });
    if (it != state().end() && button >= 0 && button < it->buttons.size())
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
    while (!m_waiting.empty())
        finish(m_waiting.begin()->first, kDismissed);
    Notifier::dispose();
}

void AppDialogs::finish(int id, int result)
{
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
