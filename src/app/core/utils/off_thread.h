#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

namespace lanmere {

// Runs `work` (a callable owning copies of what it reads) on the global thread pool. Awaited
// from a coroutine (`co_await future`), the result comes back on the awaiting thread; work
// that touches no object of the caller stays safe when the caller is gone by then.
template <typename Work>
QFuture<std::invoke_result_t<Work>> runOffThread(Work work)
{
    using Result = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

} // namespace lanmere
