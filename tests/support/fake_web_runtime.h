#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "core/utils/scheduler.h"
#include "shared/widgets/in_app_browser/web_runtime.h"

namespace lanmere::testing {

// The web runtime as the test scripts it: present with a version, or missing (no answer, or a
// blank one), answering at once or after `delay` on the test's scheduler.
class FakeWebRuntime final : public WebRuntime
{
public:
    explicit FakeWebRuntime(Scheduler &scheduler, std::optional<QString> answer = QStringLiteral("1.0"))
        : m_scheduler(scheduler), answer(std::move(answer))
    {
    }

    QCoro::Task<std::optional<QString>> version(QQmlEngine *) override
    {
        ++asked;
        if (delay > Scheduler::Duration::zero())
            co_await sleepFor(m_scheduler, delay);
        co_return answer;
    }

private:
    Scheduler &m_scheduler;

public:
    std::optional<QString> answer;
    Scheduler::Duration delay{0};
    int asked = 0;
};

// A runtime that is not there.
inline std::shared_ptr<WebRuntime> missingWebRuntime(Scheduler &scheduler)
{
    return std::make_shared<FakeWebRuntime>(scheduler, std::nullopt);
}

} // namespace lanmere::testing
