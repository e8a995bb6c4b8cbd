#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>

#include <boost/json.hpp>

#include <functional>
#include <memory>

#include "core/router/app_router.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/call_service.h"
#include "core/services/call_service_fixture.h"
#include "core/ui/frame_clock.h"
#include "core/utils/detached_task.h"
#include "features/call/providers/ringtone_player_provider.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "support/fake_alert_tone_player.h"
#include "support/fake_keep_awake.h"
#include "support/fake_rtc_sdk.h"
#include "support/manual_frame_clock.h"
#include "support/mouse_drag.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

// The root view as the application lays it out: the page stack inside the call card's
// wrapper, the feedback bars and the dialogs over everything.
inline const QByteArray kCallRootQml = QByteArrayLiteral(
    "import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nimport Lanmere.Call\n"
    "Rectangle {\n    color: Theme.pageBackground\n"
    "    CallOverlayWrapper { anchors.fill: parent\n        RootStackView { anchors.fill: parent } }\n"
    "    SnackBarLayer { anchors.fill: parent }\n"
    "    DialogLayer { anchors.fill: parent }\n}\n");

// The call screens over the real call service (the fake media SDK, or the production factory
// with no media runtime), the fake backend's call routes, hand-drawn frames, recorded haptics
// and ringtones. The router follows the route table only and starts on a placeholder page
// that stands for the screen below the call.
struct CallScreenFixture
{
    enum class Runtime { FakeSdk, Production };
    using ServiceFactory = std::function<std::shared_ptr<CallService>(std::shared_ptr<ApiClient>, CallServiceEnvironment)>;

    explicit CallScreenFixture(Runtime runtime = Runtime::FakeSdk, ServiceFactory make = {}) : screen(QSize(900, 640))
    {
        useTableOnlyRouter(screen.container);
        scriptCallRoutes(screen.backend);
        screen.container.overrideWithValue<FrameClock>(frameClockProvider, frames);
        screen.container.overrideWithValue(ringtonePlayersProvider, std::make_shared<RingtonePlayers>(RingtonePlayers{[this] {
            auto player = std::make_unique<FakeAlertTonePlayer>();
            player->nextStart = toneStart;
            tones.append(player.get());
            return std::unique_ptr<AlertTonePlayer>(std::move(player));
        }}));
        screen.container.overrideWith(callServiceProvider, [this, runtime, make](ProviderContainer &container) {
            CallServiceEnvironment environment;
            environment.scheduler = &screen.clock;
            if (runtime == Runtime::FakeSdk)
                environment.adapters = sdk.factory(screen.clock);
            environment.keepAwake = awake;
            environment.frameClock = frames;
            environment.cancelCallNotification = [] {};
            std::shared_ptr<ApiClient> client = container.read(apiClientProvider);
            return make ? make(std::move(client), std::move(environment))
                        : std::make_shared<CallService>(std::move(client), nullptr, std::move(environment));
        });
        router = screen.container.read(appRouterProvider);
        service = screen.container.read(callServiceProvider);
    }

    ~CallScreenFixture() { screen.unload(); }

    // The root view (the application's layout unless the test gives one) on the page below
    // (a stand-in unless the test names one); false when it did not load.
    bool load(const QString &location = QStringLiteral("/wallet"), const QByteArray &rootQml = kCallRootQml)
    {
        if (!screen.loadQml(rootQml))
            return false;
        router->go(location);
        screen.settle();
        below = router->pages().constLast().id;
        return true;
    }

    // The ringing call as the socket's frame gives it.
    bool ring(const char *type = "voice", const char *name = "Bob")
    {
        service->handleIncomingCall(boost::json::object{{"call_id", 7},
                                                        {"channel_name", "ch-7"},
                                                        {"caller_id", "u2"},
                                                        {"caller_name", name},
                                                        {"caller_avatar", ""},
                                                        {"call_type", type}});
        screen.settle();
        return service->state().state == CallState::Incoming;
    }
    // A call this user placed, ringing at the other side.
    bool placeCall(CallType type = CallType::Voice, const QString &name = QStringLiteral("Bob"))
    {
        startDetached(service->startCall(QStringLiteral("u2"), name, std::nullopt, type));
        screen.settle();
        sdk.fireEnterRoom(1);
        // What the test does from here is what it looks at.
        screen.backend.clearRequests();
        return service->state().state == CallState::Outgoing;
    }
    // The other party shows up in the media room.
    bool connect()
    {
        sdk.fireRemoteUserEntered(QStringLiteral("peer"));
        screen.settle();
        return service->state().state == CallState::Connected;
    }

    // The pages of the root stack by route name, bottom first.
    QStringList routeNames() const
    {
        QStringList names;
        for (const PageEntry &page : router->pages())
            names.append(page.route.name);
        return names;
    }
    bool belowStays() const { return !router->pages().isEmpty() && router->pages().constFirst().id == below; }

    // The page on top of the root stack, and a named item inside it.
    QQuickItem *top() const
    {
        return qvariant_cast<QQuickItem *>(screen.find(QStringLiteral("rootStack"))->property("currentItem"));
    }
    // The shown one where a layout just replaced by another still has its twin.
    QQuickItem *inTop(const QString &name) const
    {
        QQuickItem *page = top();
        const QList<QQuickItem *> found = page ? screen.findAll(name, page) : QList<QQuickItem *>();
        for (QQuickItem *item : found) {
            if (item->isVisible())
                return item;
        }
        return found.value(0);
    }
    QString textOf(const QString &name) const
    {
        QQuickItem *item = inTop(name);
        return item ? item->property("text").toString() : QString();
    }
    bool clickInTop(const QString &name) { return screen.clickItem(inTop(name)); }

    // The frame after the one now on screen (what waited for it runs), then everything it started.
    void drawFrame()
    {
        screen.window().grabWindow();
        frames->drawFrame();
        screen.settle();
    }
    // The page on top has had its first frame.
    void showTop()
    {
        screen.settle();
        screen.window().grabWindow();
        screen.settle();
    }

    // The card a floating card's wrapper shows now, by the objectNames of its loader and card
    // (one it let go may linger until deleted).
    QQuickItem *shownCard(const QString &loader, const QString &card) const
    {
        auto *shown = qvariant_cast<QQuickItem *>(screen.find(loader)->property("item"));
        return shown ? screen.findAll(card, shown).value(0) : nullptr;
    }
    // A floating card dragged from the middle of its top row (clear of its buttons) by `delta`.
    void dragCard(QQuickItem *card, QPoint delta)
    {
        const QPointF grip = card->mapToScene(QPointF(card->width() / 2, 12));
        MouseDrag(screen.window(), grip.toPoint()).by(delta);
        screen.settle();
    }

    // The texts of the feedback bars shown now.
    QStringList barTexts()
    {
        QStringList texts;
        for (const SnackBarEntry &bar : screen.container.read(appSnackBarProvider)->state())
            texts.append(bar.message);
        return texts;
    }
    QStringList callRequests() const { return callRequestsTo(screen.backend); }
    FakeAlertTonePlayer *tone() const { return tones.isEmpty() ? nullptr : tones.constLast().data(); }

    RecordingHaptics haptics;
    FakeRtcSdk sdk;
    std::shared_ptr<ManualFrameClock> frames = std::make_shared<ManualFrameClock>();
    std::shared_ptr<FakeKeepAwake> awake = std::make_shared<FakeKeepAwake>();
    QList<QPointer<FakeAlertTonePlayer>> tones;
    AlertTonePlayer::Start toneStart = AlertTonePlayer::Start::started;
    ScreenFixture screen;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<CallService> service;
    quint64 below = 0;
};

} // namespace lanmere::testing
