#include "core/ui/frame_clock.h"

#include <QQuickWindow>

#include <memory>
#include <utility>

#include "core/state/provider_container.h"

namespace lanmere {

namespace {

// One waiting callback, run by whichever comes first: the frame or the limit.
struct PendingFrame
{
    QPointer<QObject> context;
    FrameClock::Callback callback;
    QMetaObject::Connection frame;
    Scheduler *scheduler = nullptr;
    Scheduler::TimerId limit = 0;

    void run()
    {
        QObject::disconnect(frame);
        if (limit != 0)
            scheduler->cancel(std::exchange(limit, 0));
        // Swaps are reported from the render thread, so a second report may already be queued.
        FrameClock::Callback pending = std::exchange(callback, nullptr);
        if (pending && context)
            pending();
    }
};

} // namespace

void WindowFrameClock::afterNextFrame(QQuickWindow *window, QObject *context, Callback callback,
                                      std::optional<Scheduler::Duration> limit)
{
    if (!context || !callback)
        return;
    auto pending = std::make_shared<PendingFrame>();
    pending->context = context;
    pending->callback = std::move(callback);
    pending->scheduler = &m_scheduler;
    if (window) {
        // Queued to the context's thread: the slot runs on the event loop, never on the render thread.
        pending->frame = QObject::connect(window, &QQuickWindow::frameSwapped, context, [pending] { pending->run(); },
                                          Qt::QueuedConnection);
        window->update();
    }
    if (limit)
        pending->limit = m_scheduler.schedule(*limit, [pending] { pending->run(); });
}

const Provider<FrameClock> frameClockProvider{"frameClock", [](ProviderContainer &container) {
    return std::shared_ptr<FrameClock>(std::make_shared<WindowFrameClock>(container.scheduler()));
}};

} // namespace lanmere
