#pragma once

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

#include "core/state/notifier.h"
#include "core/state/single_flight.h"

namespace lanmere {

// What one fetch gave: the value, or the failure that kept it away.
template<typename T>
struct Fetched
{
    std::optional<T> value; // absent when the fetch failed
    QString error;          // why it failed, for the user

    static Fetched success(T value) { return {std::move(value), QString()}; }
    static Fetched failure(QString error) { return {std::nullopt, std::move(error)}; }
    bool failed() const { return !value.has_value(); }

    friend bool operator==(const Fetched &, const Fetched &) = default;
};

// A value fetched once when the holder is built. Three states, told apart by isLoading(),
// isFailed() and state(): loading (no value, no error), failed (no value; error() says why)
// and the value (which may itself be an empty list or an absent record). state() is the value,
// absent while loading or failed. retry() fetches a failed value again.
//
// result() gives the outcome and value() the value (T{} after a failure), both joining the
// running fetch. A holder disposed meanwhile keeps its state, and those already awaiting still
// get the outcome.
//
//     FetchedValue<QList<ChatMember>> members([service] { return fetchMembers(service); });
//     if (members.isFailed()) showFailure(members.error());   // "加载失败" and a retry button
//     members.retry();
template<typename T>
class FetchedValue : public Notifier<std::optional<T>>
{
public:
    using Outcome = Fetched<T>;
    using FallibleFetch = std::function<QCoro::Task<Outcome>()>;
    // A fetch that cannot fail (it gives a fallback value instead).
    using Fetch = std::function<QCoro::Task<T>()>;

    explicit FetchedValue(FallibleFetch fetch) : Notifier<std::optional<T>>(std::nullopt)
    {
        start(std::move(fetch));
    }
    explicit FetchedValue(Fetch fetch) : FetchedValue(FallibleFetch([fetch = std::move(fetch)]() {
                                             return alwaysSucceeds(fetch);
                                         }))
    {
    }
    // A value known without fetching.
    static std::shared_ptr<FetchedValue> ready(T value)
    {
        return std::shared_ptr<FetchedValue>(new FetchedValue(std::optional<T>(std::move(value))));
    }

    bool isLoading() const { return !this->state().has_value() && !m_error; }
    bool isFailed() const { return m_error.has_value(); }
    // The failure; empty unless isFailed().
    QString error() const { return m_error.value_or(QString()); }

    // A failed holder fetches again: loading, then the value or the failure. Nothing otherwise.
    void retry()
    {
        if (!m_error || this->isDisposed())
            return;
        m_error.reset();
        signalChange();
        m_flight.run(m_work);
    }

    QCoro::Task<Outcome> result()
    {
        if (this->state())
            co_return Outcome::success(*this->state());
        if (m_error)
            co_return Outcome::failure(*m_error);
        // Joins the running fetch; one that ended without setting the state (the holder was
        // disposed) runs again.
        QCoro::Task<Outcome> joined = m_flight.run(m_work);
        co_return co_await std::move(joined);
    }

    // The value; T{} (absent, empty) when the fetch failed.
    QCoro::Task<T> value()
    {
        QCoro::Task<Outcome> outcome = result();
        Outcome fetched = co_await std::move(outcome);
        co_return fetched.value ? std::move(*fetched.value) : T{};
    }

private:
    explicit FetchedValue(std::optional<T> known) : Notifier<std::optional<T>>(std::move(known)) {}

    void start(FallibleFetch fetch)
    {
        const QPointer<FetchedValue> self(this);
        m_work = [self, fetch = std::move(fetch)]() { return fetchInto(self, fetch); };
        // Runs on by itself; result() joins it.
        m_flight.run(m_work);
    }

    static QCoro::Task<Outcome> alwaysSucceeds(Fetch fetch)
    {
        QCoro::Task<T> request = fetch();
        T value = co_await std::move(request);
        co_return Outcome::success(std::move(value));
    }

    static QCoro::Task<Outcome> fetchInto(QPointer<FetchedValue> self, FallibleFetch fetch)
    {
        QCoro::Task<Outcome> request = fetch();
        Outcome outcome = co_await std::move(request);
        if (self && !self->isDisposed())
            self->apply(outcome);
        co_return outcome;
    }

    void apply(const Outcome &outcome)
    {
        if (outcome.value) {
            m_error.reset();
            this->setState(*outcome.value);
            return;
        }
        m_error = outcome.error;
        signalChange();
    }

    // The state value stays absent between loading and failed: only the signal tells.
    void signalChange()
    {
        this->updateState([](std::optional<T> &) {});
    }

    std::optional<QString> m_error;
    typename SingleFlight<Outcome>::Work m_work;
    SingleFlight<Outcome> m_flight;
};

} // namespace lanmere
