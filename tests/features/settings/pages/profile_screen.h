/*
 * Runs the profile editor, as a routed page or as the embedded panel, against scripted replies.
 * The constructor puts its replacements in the container, waits for start-up and then fetches the
 * shared services, but signs nobody in; openRouted() and openEmbedded() do that before they load
 * the QML. Tests script replies with answerSaves() or answerChecks(), act on the page, and call
 * answer() or check() to let the replies arrive. What was sent and shown is read back from the
 * backend's recorded requests and the snack bar state.
 */
#pragma once

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include <memory>

#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/avatar_file_cache.h"
#include "core/services/api/session_hooks.h"
#include "core/ui/frame_clock.h"
#include "core/utils/detached_task.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "features/settings/pages/profile_page/profile_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/avatar_crop_page.h"
#include "support/avatar_crop_driver.h"
#include "support/manual_frame_clock.h"
#include "support/png_bytes.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

inline const QString kMePath = QStringLiteral("/api/v1/user/me");
inline const QString kCheckPath = QStringLiteral("/api/v1/user/check-username");
inline const QString kAvatarUploadPath = QStringLiteral("/api/v1/upload/avatar");
inline const QString kSettingsPath = QStringLiteral("/api/v1/app/settings");

// The avatar file cache as the session and the editor use it, noting each call.
class RecordingAvatarCache final : public AvatarFileCache
{
public:
    void prefetch(QString mediaReference) override { prefetched.append(mediaReference); }
    // The co_return makes this a coroutine, so callers get a task to await although no file is
    // touched.
    QCoro::Task<> removeFile(QString url) override
    {
        removed.append(url);
        co_return;
    }

    QStringList prefetched;
    QStringList removed;
};

// The own-profile editor of a signed-in user (Ada, "@ada"), routed over the home page or as
// the desktop panel shows it, under the root view's dialog and crop layers; the server answers
// as the test scripts it.
struct ProfileScreen : ScreenFixture
{
    explicit ProfileScreen(QSize size = QSize(560, 1280)) : ScreenFixture(size)
    {
        // The router and the frame clock are replaced before waitForStartup(), so that start-up
        // already finds the replacements.
        useTableOnlyRouter(container);
        container.overrideWithValue<FrameClock>(frameClockProvider, frames);
        waitForStartup();
        container.read(sessionHooksProvider)->setAvatarCache(cache);
        router = container.read(appRouterProvider);
        bars = container.read(appSnackBarProvider);
        bars->addHost();
        dialogs = container.read(appDialogsProvider);
        crops = container.read(avatarCropDialogsProvider);
        // finishCrop() names client/crop.jpg in this same folder, so the two paths have to change
        // together.
        crops->setSaveFolder(folder.filePath(QStringLiteral("client")));
        auth = container.read(authServiceProvider);
        // Only filled in here and applied by signIn(), so a test can still change the user before
        // opening the page.
        user.id = QStringLiteral("1");
        user.uuid = QStringLiteral("uuid-1");
        user.nickname = QStringLiteral("Ada");
        user.username = QStringLiteral("ada");
        user.bio = QStringLiteral("写代码的人");
        // The two pictures differ in colour, so the new one can be told from the old.
        backend.setRoute("GET", QStringLiteral("/uploads/new.jpg"), FakeReply::raw(pngBytes(Qt::darkGreen), "image/png"));
        backend.setRoute("GET", QStringLiteral("/uploads/old.png"), FakeReply::raw(pngBytes(Qt::darkRed), "image/png"));
    }
    ~ProfileScreen()
    {
        // The QML goes while the members it works with still exist; by the time the base
        // destructor runs they are gone.
        unload();
        bars->removeHost();
    }

    void signIn() { signInAs(container, user); }
    // The refreshed user the server hands back after a save.
    void answerSaves(FakeReply put = FakeReply::envelope(0, "ok"))
    {
        backend.setRoute("PUT", kMePath, std::move(put));
        // Takes the user as it stands at this call, so a test has to change its fields first for
        // the reload to return them.
        backend.setRoute("GET", kMePath, FakeReply::envelope(0, "ok", boost::json::value(user.toJson())));
    }
    void answerChecks(bool available, const char *message = nullptr)
    {
        boost::json::object data{{"available", available}};
        if (message)
            data["message"] = message;
        backend.setRoute("POST", kCheckPath, FakeReply::envelope(0, "ok", std::move(data)));
    }

    // Routed over the home page, as the settings home pushes it.
    bool openRouted()
    {
        signIn();
        router->go(QStringLiteral("/home"));
        // The push is left running as a detached task, because this plain function cannot await it
        // and has to go on to load the page.
        startDetached(router->push(QStringLiteral("/settings/profile")));
        return show(false);
    }
    bool openEmbedded()
    {
        signIn();
        // Sets the panel state that panelOpen() reads; the page itself is loaded by show().
        container.read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::settingsProfile));
        return show(true);
    }
    bool show(bool embedded)
    {
        // Later siblings are drawn over earlier ones, so both layers have to follow the page. The
        // required property must be given at creation, or the component does not load.
        if (!loadQml(R"(
import QtQuick
import Lanmere.Kit
import Lanmere.Settings
Item {
    required property bool embedded
    ProfilePage { anchors.fill: parent; embedded: parent.embedded }
    DialogLayer { anchors.fill: parent }
    AvatarCropLayer { anchors.fill: parent }
}
)",
                     {{QStringLiteral("embedded"), embedded}}))
            return false;
        settle();
        return vm() != nullptr;
    }
    // Null when the page is not there or its model has another type. status() uses the result
    // unchecked, so the page must be open by then.
    ProfileViewModel *vm() const
    {
        QObject *page = findObject(QStringLiteral("profilePage"));
        return page ? qobject_cast<ProfileViewModel *>(page->property("viewModel").value<QObject *>()) : nullptr;
    }
    bool pageOnTop() const { return router->pages().constLast().location == QStringLiteral("/settings/profile"); }
    bool panelOpen() { return container.read(desktopProfileProvider)->state()->isOpen(); }
    void answer()
    {
        // First the replies have to come in, then the screen has to take them up; settling alone
        // could run before a reply is there.
        backend.waitIdle();
        settle();
    }
    // Lets a pending availability check run and its reply come in.
    void check()
    {
        // Virtual time, which must cover the editor's wait before it asks the server.
        clock.advance(std::chrono::milliseconds(500));
        answer();
    }
    QString status() const { return vm()->usernameStatus(); }
    // Which status mark the field shows: the one visible, or "none".
    QString shownStatus() const
    {
        for (const char *mark : {"usernameChecking", "usernameAvailable", "usernameTaken"}) {
            QQuickItem *item = find(QString::fromLatin1(mark));
            if (item && item->isVisible())
                return QString::fromLatin1(mark);
        }
        return QStringLiteral("none");
    }
    QList<RecordedRequest> puts() const
    {
        QList<RecordedRequest> sent = backend.requestsTo(kMePath);
        // Reloads of the user go to the same path, so everything but the saves is dropped.
        sent.removeIf([](const RecordedRequest &request) { return request.method != "PUT"; });
        return sent;
    }
    QStringList putBodies() const
    {
        QStringList bodies;
        for (const RecordedRequest &request : puts())
            bodies.append(QString::fromUtf8(request.body));
        return bodies;
    }
    int userReloads() const
    {
        int count = 0;
        for (const RecordedRequest &request : backend.requestsTo(kMePath))
            count += request.method == "GET" ? 1 : 0;
        return count;
    }
    QStringList shownBars() const { return barTexts(*bars); }
    // The newest bar goes after exactly `shownFor` of virtual time.
    bool newestBarShownFor(Scheduler::Duration shownFor)
    {
        // Needs at least one bar, and the time counts from this call, so it belongs right after
        // the bar appears. The id is kept because the list may change while the clock moves.
        const int id = bars->state().constLast().id;
        const auto leaving = [&] {
            for (const SnackBarEntry &bar : bars->state()) {
                if (bar.id == id)
                    return bar.leaving;
            }
            // A bar no longer in the list has already gone, which counts as leaving.
            return true;
        };
        // Stops one millisecond short, so that leaving too early fails as well: for 3 s the bar
        // must still stand at 2999 ms and be leaving at 3000 ms.
        clock.advance(shownFor - std::chrono::milliseconds(1));
        if (leaving())
            return false;
        clock.advance(std::chrono::milliseconds(1));
        return leaving();
    }
    QSize cropPicture() { return waitForCropPicture(*this, *crops); }
    QString finishCrop() { return finishCropWithFile(*this, *crops, folder.filePath(QStringLiteral("client/crop.jpg"))); }
    // The session's user replaced, as a reload does.
    void replaceUser(const User &replacement)
    {
        // Changes a copy and sets it as a whole, so the rest of the session state is kept.
        AuthState state = auth->state();
        state.user = replacement;
        auth->setState(state);
        settle();
    }
    QUrl picture(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The name is the same on each call, so a second picture overwrites the first and has the
        // same address.
        const QString path = folder.filePath(QStringLiteral("picked.png"));
        image.save(path, "png");
        return QUrl::fromLocalFile(path);
    }

    // Declared before the services and so destroyed after them; the directory and its files are
    // removed with it.
    QTemporaryDir folder;
    User user;
    std::shared_ptr<ManualFrameClock> frames = std::make_shared<ManualFrameClock>();
    std::shared_ptr<RecordingAvatarCache> cache = std::make_shared<RecordingAvatarCache>();
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;
    std::shared_ptr<AvatarCropDialogs> crops;
    std::shared_ptr<AuthService> auth;
    RecordingHaptics haptics;
};

} // namespace lanmere::testing
