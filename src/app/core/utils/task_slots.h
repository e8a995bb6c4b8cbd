#pragma once

#include <coroutine>
#include <deque>

namespace lanmere {

// At most `count` holders at once; the others wait in the order they came. A coroutine takes a
// slot with `co_await slots.take()` and hands it on by destroying the Held it got. The slots
// must outlive every waiter and holder.
class TaskSlots
{
public:
    explicit TaskSlots(int count) : m_free(count) {}
    TaskSlots(const TaskSlots &) = delete;
    TaskSlots &operator=(const TaskSlots &) = delete;

    class Held
    {
    public:
        explicit Held(TaskSlots *owner) : m_slots(owner) {}
        Held(Held &&other) noexcept : m_slots(other.m_slots) { other.m_slots = nullptr; }
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;
        Held &operator=(Held &&) = delete;
        ~Held()
        {
            if (m_slots)
                m_slots->release();
        }

    private:
        TaskSlots *m_slots;
    };

    auto take()
    {
        struct Awaiter
        {
            TaskSlots &owner;
            bool await_ready() const noexcept
            {
                if (owner.m_free == 0 || !owner.m_waiting.empty())
                    return false;
                --owner.m_free;
                return true;
            }
            void await_suspend(std::coroutine_handle<> handle) { owner.m_waiting.push_back(handle); }
            Held await_resume() const { return Held(&owner); }
        };
        return Awaiter{*this};
    }

    int freeCount() const { return m_free; }

private:
    // A waiter takes the slot over as it is; only without one does it come free.
    void release()
    {
        if (m_waiting.empty()) {
            ++m_free;
            return;
        }
        const std::coroutine_handle<> next = m_waiting.front();
        m_waiting.pop_front();
        next.resume();
    }

    int m_free;
    std::deque<std::coroutine_handle<>> m_waiting;
};

} // namespace lanmere
