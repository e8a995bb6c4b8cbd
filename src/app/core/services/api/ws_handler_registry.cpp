/*
 * Files each registration twice: in its type's list, which dispatch walks, and under an id, which
 * remove uses to find the type and handler again. Handlers are matched by identity, so one handler
 * added twice fills two places in the list.
 */
#include "ws_handler_registry.h"

#include <QLoggingCategory>

#include <exception>

namespace lanmere {

Q_LOGGING_CATEGORY(lcSocketHandlers, "lanmere.socket.handlers")

QString WsHandlerRegistry::add(const QString &type, WSHandler handler)
{
    // The counter is shared by all types and never goes back, not even in clear(): "chat" then
    // "typing" give "chat_1" and "typing_2".
    const QString id = type + u'_' + QString::number(++m_idCounter);
    m_handlers[type].append(handler);
    m_registry.insert(id, Registration{type, std::move(handler)});
    return id;
}

void WsHandlerRegistry::remove(const QString &id)
{
    const auto it = m_registry.find(id);
    if (it == m_registry.end())
        return;
    // Copied out because erasing the entry ends the life of what the iterator points to.
    const Registration registration = it.value();
    m_registry.erase(it);
    if (auto list = m_handlers.find(registration.type); list != m_handlers.end())
        list->removeOne(registration.handler);
}

void WsHandlerRegistry::removeSpecific(const QString &type, const WSHandler &handler)
{
    if (auto list = m_handlers.find(type); list != m_handlers.end())
        list->removeOne(handler);
    m_registry.removeIf([&](const auto &entry) {
        return entry.value().type == type && entry.value().handler == handler;
    });
}

void WsHandlerRegistry::clear()
{
    m_handlers.clear();
    m_registry.clear();
}

void WsHandlerRegistry::dispatch(const QString &type, const boost::json::object &frame) const
{
    const auto list = m_handlers.constFind(type);
    if (list == m_handlers.cend())
        return;
    const QList<WSHandler> handlers = *list;
    for (const WSHandler &handler : handlers) {
        // A default-made WSHandler holds no function, and calling it would dereference a null
        // pointer.
        if (!handler)
            continue;
        // Exceptions stop here, so one failing handler does not keep the later ones from the
        // frame.
        try {
            handler(frame);
        } catch (const std::exception &error) {
            qCWarning(lcSocketHandlers) << "handler of" << type << "failed:" << error.what();
        } catch (...) {
            qCWarning(lcSocketHandlers) << "handler of" << type << "failed";
        }
    }
}

} // namespace lanmere
