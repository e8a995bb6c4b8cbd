#pragma once

#include <QSet>
#include <QString>

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace lanmere {

class SessionHooks;

// The moments feed's state. Only what signing out resets so far; the feed screens add the
// feed and hot-topic records beside these flags.
struct MomentState
{
    bool isLoading = false;
    bool hasMore = true;
    bool isInitialized = false;
    int unreadCount = 0;

    friend bool operator==(const MomentState &, const MomentState &) = default;
};

class MomentNotifier : public Notifier<MomentState>
{
public:
    explicit MomentNotifier(QObject *parent = nullptr);

    // Back to the state of a fresh start: initial state, first page, no likes in flight.
    void reset();

    // Signing out resets the feed's state, when one was built.
    static void hookIntoSession(SessionHooks &hooks);

    int page() const { return m_page; }
    const QSet<QString> &likesInFlight() const { return m_likesInFlight; }

protected:
    int m_page = 1;
    QSet<QString> m_likesInFlight; // moment ids
};

extern const Provider<MomentNotifier> momentProvider;

} // namespace lanmere
