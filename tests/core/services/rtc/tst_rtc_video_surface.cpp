/*
 * Loads two video surfaces in QML and connects them to views built by a media adapter that runs
 * over a fake SDK. The views are attached before the room is entered, so the test follows the
 * whole path: a surface reports its native id, the adapter holds it back, and entering the room
 * starts the streams with those ids. Leaving must stop both streams again.
 */
#include <QtTest>

#include <memory>

#include "core/services/rtc/rtc_video_surface.h"
#include "core/services/rtc/sdk_rtc_media_adapter.h"
#include "core/theme/call_roles.h"
#include "support/fake_rtc_sdk.h"
#include "support/screen_fixture.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The object names are the keys by which the test finds the two surfaces after loading.
const QByteArray kSurfaces = R"(
import QtQuick
import Lanmere.Core
Row {
    RtcVideoSurface { objectName: "local"; width: 320; height: 180 }
    RtcVideoSurface { objectName: "remote"; width: 320; height: 180 }
}
)";

} // namespace

// The surfaces that draw a call's video views, over an adapter on the fake SDK.
class TestRtcVideoSurface : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void surfacesReportThemselvesAndDrawTheirStreams();
};

void TestRtcVideoSurface::surfacesReportThemselvesAndDrawTheirStreams()
{
    ScreenFixture screen;
    FakeRtcSdk sdk;
    RTCCredentials credentials;
    credentials.provider = QStringLiteral("tencent");
    credentials.sdkAppId = 1;
    credentials.userSig = QStringLiteral("s");
    credentials.rtcUserId = QStringLiteral("me");
    credentials.roomId = QStringLiteral("r");
    const auto adapter = std::make_shared<SdkRtcMediaAdapter>(RtcMediaCallbacks{}, sdk.instance(), screen.clock);
    QVERIFY(!finished(adapter->initialize(credentials)));
    // An outcome holds a value when something went wrong, so the negation means success.
    QVERIFY(!finished(adapter->join(RTCMediaMode::Video)));

    QVERIFY(screen.loadQml(kSurfaces));
    auto *local = screen.find<RtcVideoSurface>(QStringLiteral("local"));
    auto *remote = screen.find<RtcVideoSurface>(QStringLiteral("remote"));
    QVERIFY(local && remote);
    // Views built before the room is entered: the surfaces report their ids at once.
    local->setView(adapter->buildLocalView());
    remote->setView(adapter->buildRemoteView(QStringLiteral("peer-1")));
    QVERIFY(!local->isStreaming() && !remote->isStreaming());
    // Having a view and an id is not enough: no stream starts until the SDK confirms the room.
    QVERIFY(sdk.callsTo("startLocalPreview").isEmpty());

    sdk.fireEnterRoom(1);
    // The id in the call must be the one of this surface. Mixed-up ids would put a picture into
    // the wrong view.
    QCOMPARE(sdk.callsTo("startLocalPreview"), QStringList{QStringLiteral("startLocalPreview(1, %1)").arg(local->nativeId())});
    QCOMPARE(sdk.callsTo("startRemoteView"),
             QStringList{QStringLiteral("startRemoteView(peer-1, %1)").arg(remote->nativeId())});
    QVERIFY(local->isStreaming() && remote->isStreaming());
    screen.settle();
    const QImage drawn = screen.grab(QStringLiteral("rtc_video_surfaces"));
    // The fake SDK delivers no picture, so a point near the corner shows the placeholder fill.
    QCOMPARE(drawn.pixelColor(4, 4), CallRoles::light().videoPlaceholderFill);

    // Left, nothing streams and nothing is drawn.
    finished(adapter->leave());
    QVERIFY(!local->isStreaming() && !remote->isStreaming());
    QVERIFY(screen.unnamedFocusables().isEmpty());
}

QTEST_MAIN(TestRtcVideoSurface)
#include "tst_rtc_video_surface.moc"
