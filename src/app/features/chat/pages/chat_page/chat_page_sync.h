#pragma once

#include <QObject>

#include <QCoroTask>

#include "core/utils/scheduler.h"

namespace lanmere {

class ProviderContainer;

// The chat list screen's loads: after its first frame, only for a signed-in user, the chat
// list at once, the contacts 800 ms later and at 2 s the server settings (then, when they ask
// new users to follow the official accounts, that sync, and a contact reload when it added
// some); on every return to the foreground a silent refresh of both lists. Everything stops
// with this object: a step that comes due after the screen went does nothing.
class ChatPageSync : public QObject
{
    Q_OBJECT
public:
    static constexpr Scheduler::Duration kContactsDelay{800};
    static constexpr Scheduler::Duration kSettingsDelay{2000};

    explicit ChatPageSync(ProviderContainer &container, QObject *parent = nullptr);
    ~ChatPageSync() override;

    // Once per screen; later calls do nothing.
    void start();

private:
    bool signedIn() const;
    void refreshOnResume();
    QCoro::Task<> syncSettings();

    ProviderContainer &m_container;
    bool m_started = false;
    SingleTimer m_contactsStep;
    SingleTimer m_settingsStep;
};

} // namespace lanmere
