#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

#include "core/router/page_kind.h"

namespace lanmere {

class AppLocation;

// One page a location shows: the route's name, the page's QML type, how it enters, and the
// inputs the route gives it (named as the page's properties).
struct RoutePage
{
    QString name;
    QString page;
    PageKind kind = PageKind::IOSPage;
    QVariantMap inputs;
    // Stays the same while the same page is meant: the matched path ("/chat/a"), or "shell"
    // for every location of the home shell, so moving between its branches keeps its page.
    QString key;
    // Set for the two pages whose state belongs to the signed-in user: a different user
    // never reuses their view ("chatDetail_<chat>_<uuid>", "channel_<channel>_<uuid>").
    QString viewKey;
    // For a see-through kind: how it stands over the page below.
    SeeThrough seeThrough;
};

// The app's route table, matched in table order on whole decoded segments. The pages a
// location shows come bottom first (a wallet child stands above the wallet page); nothing
// when no route matches. `ownUuid` is the signed-in user's uuid, empty without one.
std::optional<QList<RoutePage>> matchAppRoute(const AppLocation &location, const QString &ownUuid);

// Every route in table order, parents before their children, with the page it gives at its own
// path (each parameter filled with its name, no query; the key is that location): what a check
// of the whole table walks. The shell's branches give the pages they declare.
QList<RoutePage> appRouteSamples();

} // namespace lanmere
