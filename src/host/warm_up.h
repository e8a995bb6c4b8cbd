#pragma once

#include <functional>
#include <memory>

class QThread;

// Runs one start-up task on a worker thread while start-up goes on, for work whose results
// are shared and locked (the font database, the loaded libraries): the UI thread later only
// waits for what is still left. It waits for the worker when it goes.
class WarmUp
{
public:
    explicit WarmUp(std::function<void()> task);
    ~WarmUp();

    WarmUp(const WarmUp &) = delete;
    WarmUp &operator=(const WarmUp &) = delete;

private:
    std::unique_ptr<QThread> m_worker;
};
