/*
 * Sets up tests of the sheets that create a group or a channel. The constructor gives the fake
 * backend its first answers, open() loads a small page and raises one sheet, and the lookups then
 * reach the sheet, its view model and its button. After a test has pressed the button,
 * lastCreateBody() shows what was sent. The static helpers build backend replies for the tests to
 * install.
 */
#pragma once

#include <QTest>

#include <boost/json.hpp>

#include "support/heap_text.h"
#include "support/screen_fixture.h"

namespace lanmere::testing {

inline const QString kContactListPath = QStringLiteral("/api/v1/contact/list");
inline const QString kCreateChatPath = QStringLiteral("/api/v1/chat/create");
inline const QString kAvatarUploadPath = QStringLiteral("/api/v1/upload/avatar");
inline const QString kSettingsPath = QStringLiteral("/api/v1/app/settings");

// A window with the create-sheet launcher over the fake backend; `open()` shows one sheet.
struct CreateSheetScreen : ScreenFixture
{
    explicit CreateSheetScreen(QSize size = QSize(1280, 800)) : ScreenFixture(size)
    {
        backend.setRoute("GET", kSettingsPath, FakeReply::envelope(0, "ok", boost::json::object{}));
        // The contact list starts out empty.
        backend.setRoute("GET", kContactListPath, contacts({}));
    }

    static FakeReply contacts(boost::json::array rows)
    {
        return FakeReply::envelope(0, "ok", boost::json::object{{"list", std::move(rows)}});
    }
    static boost::json::object contact(int id, const char *uuid, const char *name, bool online = false)
    {
        boost::json::object row{{"id", id}, {"name", name}, {"is_online", online}};
        // A null uuid leaves the key out of the row altogether, which differs from a key holding
        // null.
        if (uuid)
            row["uuid"] = uuid;
        return row;
    }
    // The id given here goes into uuid; the numeric id is fixed at 77, so a test can tell which of
    // the two was used.
    static FakeReply created(const char *id, int type, const char *name)
    {
        return FakeReply::envelope(0, "ok", boost::json::object{{"id", 77}, {"uuid", id}, {"type", type},
                                                                {"name", name}, {"created_at", "2026-02-01T00:00:00Z"}});
    }

    // Shows the group (or channel) sheet and gives it; null when it did not open.
    QObject *open(bool group = true)
    {
        // An id such as sheets cannot be reached from C++, so the page wraps its calls in
        // functions of its root object.
        if (!loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat
Rectangle {
    color: Theme.pageBackground
    function openGroup() { sheets.showCreateGroupSheet() }
    function openChannel() { sheets.showCreateChannelSheet() }
    CreateSheets { id: sheets }
    AvatarCropLayer { anchors.fill: parent }
}
)"))
            return nullptr;
        // The function is looked up by its name at run time, so these strings must match the ones
        // in the QML above.
        QMetaObject::invokeMethod(page(), group ? "openGroup" : "openChannel");
        // Settling comes before the lookup, since sheet() gives null while opened is still false.
        settle();
        return sheet(group);
    }
    QObject *sheet(bool group = true) const
    {
        QObject *found = findObject(group ? QStringLiteral("createGroupSheet") : QStringLiteral("createChannelSheet"));
        return found && found->property("opened").toBool() ? found : nullptr;
    }
    // Gives null when the sheet is not open and also when its view model is of another type, so
    // ViewModel must fit the group flag.
    template<typename ViewModel>
    ViewModel *viewModel(bool group = true) const
    {
        QObject *shown = sheet(group);
        return shown ? qobject_cast<ViewModel *>(shown->property("viewModel").value<QObject *>()) : nullptr;
    }
    // False also when there is no button at all, so check that the sheet is open before relying on
    // a false result.
    bool createEnabled() const
    {
        QQuickItem *button = find(QStringLiteral("createButton"));
        return button && button->isEnabled();
    }
    // The body of the last creation request.
    boost::json::object lastCreateBody() const
    {
        // No request, a body that is not JSON and JSON that is not an object all give an empty
        // object.
        const QList<RecordedRequest> sent = backend.requestsTo(kCreateChatPath);
        if (sent.isEmpty() || !sent.last().json || !sent.last().json->is_object())
            return {};
        return sent.last().json->as_object();
    }
};

} // namespace lanmere::testing
