/*
 * Sets up the group and channel editor against a fake backend and gives tests the means to open
 * it, feed it pictures and see what it saved. The constructor signs in, fills the chat list and
 * registers routes for both chats, so a test changes answers or the camera's photo after
 * construction and before the step that uses them. An open call then loads the page, routed or
 * embedded, and waits for its requests. Afterwards the test drives the view model and reads
 * results from three places: the recorded PUT requests, the shared chat list and the snack bars.
 */
#pragma once

#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include <memory>
#include <optional>

#include "core/router/app_router.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/services/camera_capture.h"
#include "features/chat/pages/group_edit_page/group_edit_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/avatar_crop_page.h"
#include "support/avatar_crop_driver.h"
#include "support/heap_text.h"
#include "support/png_bytes.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

inline const QString kGroupPath = QStringLiteral("/api/v1/chat/g1");
inline const QString kChannelPath = QStringLiteral("/api/v1/chat/ch1");
inline const QString kAvatarPath = QStringLiteral("/api/v1/upload/avatar");

// A camera whose photo the test gives (none: the build's camera, which has no source).
class ScriptedCamera final : public CameraCapture
{
public:
    // Gives a copy of `photo` as it stands when the coroutine body runs, so the same photo comes
    // back on repeated calls until the test changes it; `taken` goes up even when there is none.
    QCoro::Task<std::optional<QString>> takePhoto() override
    {
        ++taken;
        co_return photo;
    }
    QCoro::Task<std::optional<QString>> recordVideo() override { co_return std::nullopt; }

    std::optional<QString> photo;
    int taken = 0;
};

// The editor of group "g1" ("读书会", with an avatar) or channel "ch1" ("新闻频道", none) of a
// signed-in user, in the root stack over a page it pops back to or embedded, under the root
// view's dialog and crop layers; the details as the test answers them.
struct GroupEditScreen : ScreenFixture
{
    GroupEditScreen() : ScreenFixture(QSize(600, 1400))
    {
        // Comes before the router is read below, so that `router` is the one the editor is pushed
        // on.
        useTableOnlyRouter(container);
        waitForStartup();
        signIn(container);
        router = container.read(appRouterProvider);
        bars = container.read(appSnackBarProvider);
        bars->addHost();
        dialogs = container.read(appDialogsProvider);
        crops = container.read(avatarCropDialogsProvider);
        crops->setSaveFolder(folder.filePath(QStringLiteral("client")));
        // The container and the test share this one camera, so a photo set on `camera` later is
        // what the page gets.
        container.overrideWithValue<CameraCapture>(cameraCaptureProvider, camera);
        list = container.read(chatListProvider);
        // Works on a copy of the state: only the regular chats are replaced, the other fields go
        // back as they were read.
        ChatListState state = list->state();
        backend.setRoute("GET", QStringLiteral("/uploads/g1.png"), FakeReply::raw(pngBytes(Qt::darkGreen), "image/png"));
        backend.setRoute("GET", QStringLiteral("/uploads/g1.jpg"), FakeReply::raw(pngBytes(Qt::darkRed), "image/png"));
        state.regularChats = {row("g1", "读书会", ChatItemType::Group, backend.baseUrl() + QStringLiteral("/uploads/g1.png"),
                                  QStringLiteral("旧简介")),
                              row("ch1", "新闻频道", ChatItemType::Channel, std::nullopt, std::nullopt)};
        list->setState(state);
        answerDetails(kGroupPath, groupDetails());
        answerDetails(kChannelPath, channelDetails());
        // The save answers hold just the id, none of the edited fields, so an edited name or
        // description can't be taken from them.
        backend.setRoute("PUT", kGroupPath, FakeReply::envelope(0, "ok", boost::json::object{{"id", "g1"}}));
        backend.setRoute("PUT", kChannelPath, FakeReply::envelope(0, "ok", boost::json::object{{"id", "ch1"}}));
    }
    // Unloads here because the members below are destroyed before the base class; the page must go
    // while the folder, the camera and the haptics still exist.
    ~GroupEditScreen() { unload(); }

    static ChatItem row(const char *id, const char *name, ChatItemType type, std::optional<QString> avatar,
                        std::optional<QString> description)
    {
        ChatItem item;
        item.id = heapText(id);
        item.name = heapText(name);
        item.type = type;
        item.avatar = std::move(avatar);
        item.description = std::move(description);
        item.unreadCount = 2;
        return item;
    }
    static boost::json::object groupDetails()
    {
        return {{"name", "读书会"},          {"description", "每周一本书"},  {"username", "bookclub"},
                {"is_public", true},        {"join_approval", true},       {"can_send_message", true},
                {"can_send_media", false},  {"can_send_links", true},      {"can_add_members", true},
                {"can_pin_messages", false}, {"member_protection", true},  {"my_role", 3}};
    }
    // Unlike the group's details, these have no description, username or join_approval key, and
    // the role is 2 instead of 3.
    static boost::json::object channelDetails()
    {
        return {{"name", "新闻频道"},       {"is_public", false},          {"can_send_message", false},
                {"can_send_media", true},   {"can_send_links", false},     {"can_add_members", false},
                {"can_pin_messages", true}, {"member_protection", false},  {"my_role", 2}};
    }
    void answerDetails(const QString &path, boost::json::object details)
    {
        backend.setRoute("GET", path, FakeReply::envelope(0, "ok", std::move(details)));
    }

    // Routed over a page it goes back to; false when the editor did not show.
    bool openRouted(const char *chatId = "g1")
    {
        // The two layers come after the stack because later siblings are drawn on top in QML,
        // which keeps dialogs and the crop view above the routed page.
        if (!loadQml(R"(
import QtQuick
import Lanmere.Kit
Item {
    RootStackView { anchors.fill: parent }
    DialogLayer { anchors.fill: parent }
    AvatarCropLayer { anchors.fill: parent }
}
)"))
            return false;
        // Going to another page first leaves something under the editor for it to pop back to. The
        // push is started without waiting for its task, and shown() does the waiting.
        router->go(QStringLiteral("/scan"));
        settle();
        startDetached(router->push(QStringLiteral("/group/edit/") + QString::fromLatin1(chatId)));
        return shown();
    }
    // As the desktop panel shows it.
    bool openEmbedded(const char *chatId = "g1")
    {
        // The root's `chatId` is required, so it has to be handed over with the load; the page
        // then binds to it. There is no root stack here, and the router is not moved.
        if (!loadQml(R"(
import QtQuick
import Lanmere.Kit
import Lanmere.Chat
Item {
    required property string chatId
    GroupEditPage { anchors.fill: parent; chatId: parent.chatId; embedded: true }
    DialogLayer { anchors.fill: parent }
    AvatarCropLayer { anchors.fill: parent }
}
)",
                     {{QStringLiteral("chatId"), QString::fromLatin1(chatId)}}))
            return false;
        return shown();
    }
    // The first settle lets the page send its requests, the wait lets the backend answer, and the
    // second settle brings the answers into the page. True means that the view model exists, not
    // that the details loaded.
    bool shown()
    {
        settle();
        backend.waitIdle();
        settle();
        return vm() != nullptr;
    }
    GroupEditViewModel *vm() const
    {
        // Looked up by object name, which works for both the routed and the embedded page; null
        // when the page is absent or its view model has another type.
        QObject *page = findObject(QStringLiteral("groupEditPage"));
        return page ? qobject_cast<GroupEditViewModel *>(page->property("viewModel").value<QObject *>()) : nullptr;
    }
    // Lets requests under way be answered and their answers taken in.
    void answer()
    {
        backend.waitIdle();
        settle();
    }
    QStringList shownBars() const { return barTexts(*bars); }
    QList<RecordedRequest> saves(const QString &path) const
    {
        // Loading the details and saving them use the same path, so the GET requests have to be
        // dropped to leave the saves, in the order recorded.
        QList<RecordedRequest> sent = backend.requestsTo(path);
        sent.removeIf([](const RecordedRequest &request) { return request.method != "PUT"; });
        return sent;
    }
    // The body of the only save, as compact JSON in its key order.
    QString savedBody(const QString &path) const
    {
        const QList<RecordedRequest> sent = saves(path);
        // A marker instead of a body makes a failed comparison tell the number of saves: none
        // gives "<count 0>", two give "<count 2>". A single save without JSON gives "<count 1>".
        if (sent.size() != 1 || !sent[0].json)
            return QStringLiteral("<count %1>").arg(sent.size());
        return QString::fromStdString(boost::json::serialize(*sent[0].json));
    }
    // Returns a copy of the row as the list holds it now, so call it again after a save to see
    // changes.
    std::optional<ChatItem> listed(const char *id) const
    {
        for (const ChatItem &item : list->state().allChats()) {
            if (item.id == QLatin1String(id))
                return item;
        }
        return std::nullopt;
    }
    QUrl picture(QSize size, const char *format = "png")
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // `format` serves as both the file suffix and the encoder name. The counter keeps names
        // apart: the first picture is picked_1.png, and a crop finished next is crop_2.jpg.
        const QString path = folder.filePath(QStringLiteral("picked_%1.%2").arg(++picked).arg(QString::fromLatin1(format)));
        image.save(path, format);
        return QUrl::fromLocalFile(path);
    }
    QSize cropPicture() { return waitForCropPicture(*this, *crops); }
    void finishCrop()
    {
        // The result is named inside the same "client" folder that the constructor gave to the
        // crop dialogs as their save folder.
        finishCropWithFile(*this, *crops, folder.filePath(QStringLiteral("client/crop_%1.jpg").arg(++picked)));
    }

    QTemporaryDir folder;
    // Shared by picture() and finishCrop(), raised before each use, so no file name comes twice
    // within one fixture.
    int picked = 0;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;
    std::shared_ptr<AvatarCropDialogs> crops;
    std::shared_ptr<ChatListNotifier> list;
    std::shared_ptr<ScriptedCamera> camera = std::make_shared<ScriptedCamera>();
    RecordingHaptics haptics;
};

} // namespace lanmere::testing
