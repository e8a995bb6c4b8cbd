/*
 * Starts the task on construction and waits for it on destruction.
 */
#include "warm_up.h"

#include <QThread>

WarmUp::WarmUp(std::function<void()> task) : m_worker(QThread::create(std::move(task)))
{
    m_worker->start();
}

WarmUp::~WarmUp()
{
    m_worker->wait();
}
