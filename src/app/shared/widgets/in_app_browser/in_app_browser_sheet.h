#pragma once

#include <QString>

#include <QCoroTask>

class QObject;

namespace lanmere {

// How the UI shows the in-app browser (InAppBrowser's presenter): its page rises from below
// over the calling screen, which stays drawn under a black barrier that closes it on a click.
class InAppBrowserSheet
{
public:
    static const QString kPage; // "InAppBrowserPage", the page registry's name
    static constexpr qreal kBarrierDim = 0.54;

    // Pushes the page on the router of the engine that made `context`, and completes when the
    // page is popped; at once when no engine (or no container) stands behind the context.
    // Resolved on every call: one process may run several engines.
    static QCoro::Task<> present(QObject *context, QString url);
};

} // namespace lanmere
