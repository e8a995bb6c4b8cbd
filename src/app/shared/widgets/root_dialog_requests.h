#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <utility>

#include "core/services/api/one_shot.h"
#include "core/state/notifier.h"

namespace lanmere {

// A full-screen dialog of the root view asked for from C++: one at a time, shown by its host
// in the root view while the state holds the open request, and ended by the host with a file's
// path or with nothing. `Request` is a comparable struct with an `int id` that open() sets.
template <typename Request>
class RootDialogRequests : public Notifier<std::optional<Request>>
{
public:
    ~RootDialogRequests() override { endOpen(); }

    // Nothing at once without a host in the root view or while another request is open.
    QCoro::Task<std::optional<QString>> open(Request request)
    {
        if (!hasHost() || this->isDisposed() || m_waiting)
            co_return std::nullopt;
        const std::shared_ptr<OneShot<std::optional<QString>>> result = OneShot<std::optional<QString>>::create();
        m_waiting = result;
        request.id = m_nextId++;
        this->setState(std::move(request));
        // Completed by finish(), which touches nothing of this object afterwards.
        co_return co_await *result;
    }

    // The host's side.
    bool hasHost() const { return m_hosts > 0; }
    void addHost() { ++m_hosts; }
    void removeHost()
    {
        if (m_hosts > 0 && --m_hosts == 0)
            endOpen();
    }
    // Ends the open request of that id; a stale id changes nothing.
    void finish(int id, std::optional<QString> path)
    {
        if (!this->state() || this->state()->id != id || !m_waiting)
            return;
        const std::shared_ptr<OneShot<std::optional<QString>>> shot = std::exchange(m_waiting, nullptr);
        this->setState(std::nullopt);
        // Last: the waiting caller resumes inside complete() and may end this object.
        shot->complete(std::move(path));
    }

    void dispose() override
    {
        endOpen();
        NotifierBase::dispose();
    }

private:
    void endOpen()
    {
        if (this->state())
            finish(this->state()->id, std::nullopt);
    }

    int m_hosts = 0;
    int m_nextId = 1;
    std::shared_ptr<OneShot<std::optional<QString>>> m_waiting;
};

} // namespace lanmere
