/*
 * A list model in which each toast carries the timer of its own next step: shown, then leaving,
 * then removed. Steps find their toast by id because rows shift when an earlier one goes. Disposal
 * cancels the pending steps, whose callbacks hold a plain pointer to this model.
 */
#include "features/chat/pages/chat_detail_page/chat_top_toasts.h"

namespace lanmere {

ChatTopToasts::ChatTopToasts(Scheduler &scheduler, std::function<bool()> mounted, QObject *parent)
    : QAbstractListModel(parent), m_scheduler(scheduler), m_mounted(std::move(mounted))
{
}

ChatTopToasts::~ChatTopToasts()
{
    dispose();
}

void ChatTopToasts::_showTopToast(const QString &message)
{
    if (m_disposed || (m_mounted && !m_mounted()))
        return;
    const int id = m_nextId++;
    beginInsertRows({}, int(m_toasts.size()), int(m_toasts.size()));
    // A toast added at 0 ms starts leaving at 2000 ms and is removed at 2300 ms.
    m_toasts.append({id, message, false, m_scheduler.schedule(kShownFor, [this, id] { startLeaving(id); })});
    endInsertRows();
}

void ChatTopToasts::startLeaving(int id)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    m_toasts[row].leaving = true;
    // Overwrites the id of the step that just fired, so dispose() cancels the removal still to
    // come.
    m_toasts[row].timer = m_scheduler.schedule(kSlideDuration, [this, id] { remove(id); });
    Q_EMIT dataChanged(index(row), index(row), {LeavingRole});
}

void ChatTopToasts::remove(int id)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_toasts.removeAt(row);
    endRemoveRows();
}

void ChatTopToasts::dispose()
{
    if (m_disposed)
        return;
    // Set first, so a toast asked for while the rows are being reset is refused. It also makes the
    // destructor's call harmless after an explicit one.
    m_disposed = true;
    for (const Toast &toast : std::as_const(m_toasts))
        m_scheduler.cancel(toast.timer);
    if (m_toasts.isEmpty())
        return;
    beginResetModel();
    m_toasts.clear();
    endResetModel();
}

int ChatTopToasts::rowOf(int id) const
{
    for (int row = 0; row < m_toasts.size(); ++row) {
        if (m_toasts.at(row).id == id)
            return row;
    }
    return -1;
}

int ChatTopToasts::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a toast, which has no children.
    return parent.isValid() ? 0 : int(m_toasts.size());
}

QVariant ChatTopToasts::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_toasts.size())
        return {};
    const Toast &toast = m_toasts.at(index.row());
    switch (role) {
    case ToastIdRole:
        return toast.id;
    case MessageRole:
        return toast.message;
    case LeavingRole:
        return toast.leaving;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChatTopToasts::roleNames() const
{
    return {{ToastIdRole, "toastId"}, {MessageRole, "message"}, {LeavingRole, "leaving"}};
}

} // namespace lanmere
