#pragma once

#include <QPointer>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

#include "core/state/notifier.h"
#include "core/state/single_flight.h"

namespace lanmere {

// A value fetched once when the holder is built: the state is empty while the fetch runs,
// then holds the value. Callers that need the value itself await value(), which joins the
// running fetch. The fetch must not fail (it gives a fallback value instead); a holder
// disposed meanwhile keeps its state, and those already awaiting still get the fetched value.
template<typename T>
class FetchedValue : public Notifier<std::optional<T>>
{
public:
    using Fetch = std::function<QCoro::Task<T>()>;

    explicit FetchedValue(Fetch fetch) : Notifier<std::optional<T>>(std::nullopt)
    {
        start(std::move(fetch));
    }
    // A value known without fetching.
    static std::shared_ptr<FetchedValue> ready(T value)
    {
        return std::shared_ptr<FetchedValue>(new FetchedValue(std::optional<T>(std::move(value))));
    }

    bool isLoading() const { return !this->state().has_value(); }

    QCoro::Task<T> value()
    {
        if (this->state())
            co_return *this->state();
        // Joins the running fetch; one that ended without setting the state (the holder was
        // disposed) runs again.
        QCoro::Task<T> joined = m_flight.run(m_work);
        co_return co_await std::move(joined);
    }

private:
    explicit FetchedValue(std::optional<T> known) : Notifier<std::optional<T>>(std::move(known)) {}

    void start(Fetch fetch)
    {
        const QPointer<FetchedValue> self(this);
        m_work = [self, fetch = std::move(fetch)]() { return fetchInto(self, fetch); };
        // Runs on by itself; value() joins it.
        m_flight.run(m_work);
    }

    static QCoro::Task<T> fetchInto(QPointer<FetchedValue> self, Fetch fetch)
    {
        QCoro::Task<T> request = fetch();
        T value = co_await std::move(request);
        if (self)
            self->setState(value);
        co_return value;
    }

    typename SingleFlight<T>::Work m_work;
    SingleFlight<T> m_flight;
};

} // namespace lanmere
