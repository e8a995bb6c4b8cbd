/*
 * Keeps the one open store of the process and sees that it is closed in time. setIsar() takes
 * ownership of the first store and registers closeAtExit() with Qt; isar() lends it out by
 * reference. Once closed, the holder is empty and isar() throws again.
 */
#include "core/services/storage/isar_service.h"

#include <QCoreApplication>

#include "core/services/storage/isar.h"

namespace lanmere {

IsarNotInitialisedError::IsarNotInitialisedError()
    : std::logic_error(IsarService::notInitialisedMessage())
{
}

IsarService &IsarService::instance()
{
    static IsarService service;
    return service;
}

IsarService::~IsarService() = default;

const char *IsarService::notInitialisedMessage()
{
    return "Isar 尚未初始化。请先确认 IsarService.instance.setIsar() 已在 main() 中被调用。";
}

Isar &IsarService::isar() const
{
    if (!m_isar)
        throw IsarNotInitialisedError();
    return *m_isar;
}

bool IsarService::setIsar(std::unique_ptr<Isar> isar)
{
    if (m_isar || !isar)
        return false;
    m_isar = std::move(isar);
    // Qt SQL's connections must close while Qt is still up; the application object outlives
    // every user of the store.
    static const bool closeRegistered = [] {
        // Runs once per process, so setting another store after resetForTesting() does not
        // register the routine twice.
        qAddPostRoutine(&IsarService::closeAtExit);
        return true;
    }();
    Q_UNUSED(closeRegistered);
    return true;
}

void IsarService::resetForTesting()
{
    m_isar.reset();
}

void IsarService::closeAtExit()
{
    instance().m_isar.reset();
}

} // namespace lanmere
