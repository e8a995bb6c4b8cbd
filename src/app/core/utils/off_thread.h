#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

namespace lanmere {

// Runs `work` (a callable owning copies of what it reads) on `pool`. Awaited from a coroutine
// (`co_await future`), the result comes back on the awaiting thread; work that touches no
// object of the caller stays safe when the caller is gone by then. A pool of one thread runs
// its works one at a time, in the order given.
template <typename Work>
QFuture<std::invoke_result_t<Work>> runOffThread(QThreadPool &pool, Work work)
{
    using Result = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

// The same on the global thread pool.
template <typename Work>
QFuture<std::invoke_result_t<Work>> runOffThread(Work work)
{
    return runOffThread(*QThreadPool::globalInstance(), std::move(work));
}

} // namespace lanmere
