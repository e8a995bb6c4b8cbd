#pragma once

#include <memory>
#include <stdexcept>

namespace lanmere {

class Isar;

// Raised by IsarService::isar() while no store is open.
class IsarNotInitialisedError : public std::logic_error
{
public:
    IsarNotInitialisedError();
};

// The process-wide holder of the opened local store. The start-up code sets it at most once;
// when both opening attempts fail it stays empty for the whole run, so every user tests
// tryIsar() first and skips its store work without one (the store is a cache of the server).
class IsarService
{
public:
    static IsarService &instance();

    // "Isar 尚未初始化。请先确认 IsarService.instance.setIsar() 已在 main() 中被调用。"
    static const char *notInitialisedMessage();

    // The open store; throws IsarNotInitialisedError without one.
    Isar &isar() const;
    // The open store, or nullptr.
    Isar *tryIsar() const noexcept { return m_isar.get(); }
    bool hasIsar() const noexcept { return m_isar != nullptr; }

    // The first store set stays for the life of the process (it is closed when the
    // application object is destroyed); a later call drops the store it is given and gives
    // false.
    bool setIsar(std::unique_ptr<Isar> isar);

    // Tests only: closes and forgets the store so a test can start from no store.
    void resetForTesting();

    // Closes the store (its last transaction is committed); at the latest as the application
    // object goes.
    static void closeAtExit();

private:
    IsarService() = default;
    ~IsarService();

    std::unique_ptr<Isar> m_isar;
};

} // namespace lanmere
