#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <boost/json/fwd.hpp>

namespace lanmere {

// A handler of socket frames, with an identity: copies of one WSHandler are the same handler
// (they compare equal), two handlers made from the same lambda are not. Keep the WSHandler
// to remove it by identity later.
class WSHandler
{
public:
    using Function = std::function<void(const boost::json::object &frame)>;

    WSHandler() = default;
    template <typename F>
        requires(!std::same_as<std::remove_cvref_t<F>, WSHandler>
                 && std::invocable<F &, const boost::json::object &>)
    WSHandler(F &&function) // NOLINT: implicit on purpose, handlers are written as lambdas
        : m_function(std::make_shared<const Function>(std::forward<F>(function)))
    {
    }

    void operator()(const boost::json::object &frame) const { (*m_function)(frame); }
    explicit operator bool() const { return m_function && *m_function; }
    bool operator==(const WSHandler &other) const { return m_function == other.m_function; }

private:
    std::shared_ptr<const Function> m_function;
};

// The socket's dispatch table: handlers per frame type, in registration order, and the ids
// that undo single registrations.
class WsHandlerRegistry
{
public:
    // Appends the handler to the type's list; the id is the type, "_" and a number counted
    // across all types from 1.
    QString add(const QString &type, WSHandler handler);
    // Undoes that registration: its handler's first occurrence leaves the type's list.
    // Unknown ids do nothing.
    void remove(const QString &id);
    // The handler's first occurrence leaves the type's list, and every id registered with
    // this type and handler is forgotten.
    void removeSpecific(const QString &type, const WSHandler &handler);
    void clear();
    // Handlers registered for the type now.
    int count(const QString &type) const { return int(m_handlers.value(type).size()); }

    // Calls the type's handlers in order over a copy of the list, so handlers added or
    // removed meanwhile count from the next frame. A handler that throws is skipped.
    void dispatch(const QString &type, const boost::json::object &frame) const;

private:
    struct Registration
    {
        QString type;
        WSHandler handler;
    };

    QHash<QString, QList<WSHandler>> m_handlers;
    QHash<QString, Registration> m_registry;
    quint64 m_idCounter = 0;
};

} // namespace lanmere
