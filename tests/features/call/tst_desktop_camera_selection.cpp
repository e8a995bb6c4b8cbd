/*
 * Checks the step that runs before a video call and asks which camera to use. CameraStep joins a
 * screen with a dialog host, a call service and a caller description, then starts
 * prepareDesktopVideoCamera and keeps its answer. That answer stays empty while the dialog is
 * open, becomes true when the call may go on and false when it may not. The chosen camera does not
 * come back with it: it is left in the service as the pending selection, so most tests look at
 * both. The clock of the screen also drives the service.
 */
#include <QtTest>

#include <memory>

#include "core/services/call_service.h"
#include "core/services/rtc/rtc_media_adapter_factory.h"
#include "features/call/widgets/desktop_camera_call_setup.h"
#include "shared/widgets/app_dialogs.h"
#include "support/fake_rtc_sdk.h"
#include "support/dialog_host_qml.h"
#include "support/screen_fixture.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// A page with nothing but a dialog host, under a conversation's title: the step needs a place to
// show its dialog and no real conversation.
const QByteArray kRoot = dialogHostQml("和 Bob 的对话");

// The camera step of a page over the root dialog host, with a call service over the fake
// SDK (listing `cameras`) or over this build's system cameras.
struct CameraStep
{
    enum class Source { FakeSdk, System };

    explicit CameraStep(QList<RtcSdkCamera> cameras, Source source = Source::FakeSdk)
    {
        // Filled before the service is built and before anything asks for the list.
        sdk.cameras = std::move(cameras);
        CallServiceEnvironment environment;
        environment.scheduler = &screen.clock;
        // The fake SDK answers from its own list. The other source uses the real adapter factory
        // with an empty SDK instance and the system's camera list, so the cameras argument has no
        // effect there.
        environment.adapters = source == Source::FakeSdk
                                   ? sdk.factory(screen.clock)
                                   : std::make_shared<RtcMediaAdapterFactory>(RtcSdkInstance(), screen.clock, &systemCameras);
        // No API client: these tests stop before a call is placed, so no request is needed.
        service = std::make_shared<CallService>(nullptr, nullptr, std::move(environment));
        dialogs = screen.container.read(appDialogsProvider);
        // A constructor can't fail a test by itself, so a page that did not load is reported as a
        // warning, and the later lookups fail.
        if (!screen.loadQml(kRoot))
            qWarning("the camera step's page did not load");
    }

    // The lambdas hold this object's address, so the CameraStep must outlive the step it started.
    DesktopCameraCaller caller()
    {
        DesktopCameraCaller page;
        page.container = &screen.container;
        // Read at the time of the question, not copied: changing shown later changes the answer.
        page.isShown = [this] { return shown; };
        page.onDialogShown = [this](int id) { dialogId = id; };
        return page;
    }
    // Starts the step and settles once, which brings it to the open dialog or, if there is nothing
    // to ask, to its end. The optional is shared with the running task and is filled in when the
    // task finishes.
    std::shared_ptr<std::optional<bool>> prepare(CallType type = CallType::Video)
    {
        auto answer = started(prepareDesktopVideoCamera(caller(), service, type));
        screen.settle();
        return answer;
    }
    QObject *dialog() const { return screen.findObject(QStringLiteral("appDialog") + QString::number(dialogId)); }
    bool selected(int row) const { return screen.find(QStringLiteral("cameraRow") + QString::number(row))->property("selected").toBool(); }
    // Rows are named cameraRow0, cameraRow1 and so on, so counting stops at the first missing
    // number. With two cameras, row 3 is missing and the result is 3.
    int rowCount() const
    {
        int rows = 0;
        while (screen.findObject(QStringLiteral("cameraRow") + QString::number(rows)))
            ++rows;
        return rows;
    }

    // Members are destroyed in reverse order. The screen with its clock, and the fake SDK, stand
    // before the service so that they outlive it.
    ScreenFixture screen;
    FakeRtcSdk sdk;
    std::shared_ptr<CallService> service;
    std::shared_ptr<AppDialogs> dialogs;
    bool shown = true;
    // Stays 0 until onDialogShown reports a dialog. A test can therefore compare it with 0 to see
    // whether one came up.
    int dialogId = 0;
};

// The second name is long enough to be cut in its row, which the tooltip check depends on.
const QList<RtcSdkCamera> kTwoCameras{{QStringLiteral("Integrated Camera"), QStringLiteral("cam-1")},
                                      {QStringLiteral("Logitech BRIO 4K Stream Edition (USB 3.0, rear desk mount)"),
                                       QStringLiteral("cam-2")}};

} // namespace

// The camera choice before a video call: its dialog over the page, and what it hands on.
class TestDesktopCameraSelection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void voiceCallAsksNothing();
    void withoutCamerasOnlyTheNoCameraRow_data();
    void withoutCamerasOnlyTheNoCameraRow();
    void twoCamerasFirstPreselected();
    void cancelled_data();
    void cancelled();
    void outsideClickChangesNothing();
    void pageGoneWhileListing();
    void callerClosesTheDialog();
};

void TestDesktopCameraSelection::voiceCallAsksNothing()
{
    CameraStep step(kTwoCameras);
    const auto answer = step.prepare(CallType::Voice);
    // A voice call may go on at once: no dialog, no listing of cameras and no pending choice left
    // behind.
    QCOMPARE(*answer, std::optional<bool>(true));
    QVERIFY(step.dialogs->state().isEmpty());
    QVERIFY(step.sdk.callsTo("cameraDevices").isEmpty());
    QVERIFY(!step.service->pendingDesktopCameraSelection());
}

void TestDesktopCameraSelection::withoutCamerasOnlyTheNoCameraRow_data()
{
    QTest::addColumn<bool>("system");
    QTest::newRow("media SDK lists none") << false;
    QTest::newRow("the system's cameras (none offscreen)") << true;
}

void TestDesktopCameraSelection::withoutCamerasOnlyTheNoCameraRow()
{
    QFETCH(bool, system);
    CameraStep step({}, system ? CameraStep::Source::System : CameraStep::Source::FakeSdk);
    const auto answer = step.prepare();
    QVERIFY(step.dialog());
    QVERIFY(step.screen.findText(QStringLiteral("选择摄像头")));
    QVERIFY(step.screen.findText(QStringLiteral("选择本次视频通话使用的摄像头。")));
    QVERIFY(step.screen.findText(QStringLiteral("未检测到可用摄像头")));
    QVERIFY(step.screen.findText(QStringLiteral("仍可接收并观看对方视频")));
    // Having no cameras does not skip the dialog: the single row is the choice to send no picture,
    // and it is selected from the start.
    QCOMPARE(step.rowCount(), 1);
    QCOMPARE(step.screen.find(QStringLiteral("cameraRow0"))->property("text").toString(),
             QStringLiteral("不开启本地摄像头"));
    QVERIFY(step.selected(0));
    QVERIFY(step.screen.unnamedFocusables().isEmpty());
    if (!system)
        step.screen.grabBothThemes(QStringLiteral("camera_selection_none"));

    QVERIFY(step.screen.click(QStringLiteral("cameraNextButton")));
    step.screen.settle();
    QCOMPARE(*answer, std::optional<bool>(true));
    // Choosing no camera is a selection in its own right and differs from an empty optional, which
    // means that nothing was chosen.
    QCOMPARE(step.service->pendingDesktopCameraSelection(), std::optional<RtcCameraSelection>(RtcCameraSelection::noCamera()));
    // The call goes on without sending video from the start.
    QVERIFY(!step.service->state().isVideoEnabled);
}

void TestDesktopCameraSelection::twoCamerasFirstPreselected()
{
    CameraStep step(kTwoCameras);
    const auto answer = step.prepare();
    QVERIFY(step.dialog());
    // Two cameras plus the row for no camera.
    QCOMPARE(step.rowCount(), 3);
    QVERIFY(!step.screen.findText(QStringLiteral("未检测到可用摄像头")));
    QVERIFY(step.selected(0) && !step.selected(1) && !step.selected(2));
    QStringList order = step.screen.tabOrder(step.screen.find(QStringLiteral("cameraRow0")));
    QCOMPARE(order, (QStringList{"cameraRow0", "cameraRow1", "cameraRow2", "cameraCancelButton", "cameraNextButton"}));
    QVERIFY(step.screen.unnamedFocusables().isEmpty());
    step.screen.grabBothThemes(QStringLiteral("camera_selection_two"));

    // The long name is cut in its row and whole in the row's tooltip.
    QVERIFY(step.screen.hover(QStringLiteral("cameraRow1")));
    // Settling gives the tooltip the chance to appear or to go before its property is read.
    step.screen.settle();
    QVERIFY(step.screen.findObject(QStringLiteral("cameraNameTip1"))->property("visible").toBool());
    QVERIFY(step.screen.hover(QStringLiteral("cameraRow0"))); // a name that fits has none
    step.screen.settle();
    QVERIFY(!step.screen.findObject(QStringLiteral("cameraNameTip0"))->property("visible").toBool());

    QVERIFY(step.screen.click(QStringLiteral("cameraRow1")));
    step.screen.settle();
    QVERIFY(!step.selected(0) && step.selected(1));
    QVERIFY(step.screen.click(QStringLiteral("cameraNextButton")));
    step.screen.settle();
    QCOMPARE(*answer, std::optional<bool>(true));
    // Rows count from zero, so row 1 is the second camera and its id is cam-2. The id is handed
    // on, not the shown name.
    QCOMPARE(step.service->pendingDesktopCameraSelection(),
             std::optional<RtcCameraSelection>(RtcCameraSelection::camera(QStringLiteral("cam-2"))));
    QVERIFY(step.service->state().isVideoEnabled);
    QVERIFY(step.dialogs->state().isEmpty());
}

void TestDesktopCameraSelection::cancelled_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("取消") << false;
    QTest::newRow("Esc") << true;
}

void TestDesktopCameraSelection::cancelled()
{
    // Both ways out must give the same result: the answer is false, not empty, and no selection is
    // left for a later call.
    QFETCH(bool, byEsc);
    CameraStep step(kTwoCameras);
    const auto answer = step.prepare();
    QVERIFY(step.dialog());
    if (byEsc)
        step.screen.key(Qt::Key_Escape);
    else
        QVERIFY(step.screen.click(QStringLiteral("cameraCancelButton")));
    step.screen.settle();
    QCOMPARE(*answer, std::optional<bool>(false));
    QVERIFY(!step.service->pendingDesktopCameraSelection());
    QVERIFY(step.dialogs->state().isEmpty());
}

void TestDesktopCameraSelection::outsideClickChangesNothing()
{
    CameraStep step(kTwoCameras);
    const auto answer = step.prepare();
    QVERIFY(step.dialog());
    // The point lies near the window's corner, outside the dialog.
    QTest::mouseClick(&step.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    step.screen.settle();
    // Still unanswered: a click outside is neither a cancel nor a choice.
    QVERIFY(!answer->has_value());
    QVERIFY(step.dialog()->property("opened").toBool());
    QVERIFY(step.selected(0));
}

void TestDesktopCameraSelection::pageGoneWhileListing()
{
    CameraStep step(kTwoCameras);
    // Set before the step starts, so the page counts as gone when the listing returns.
    step.shown = false;
    const auto answer = step.prepare();
    QCOMPARE(*answer, std::optional<bool>(false));
    // The listing did run, which places the check of the page after it. The step then ends with
    // false and opens no dialog.
    QCOMPARE(step.sdk.callsTo("cameraDevices").size(), 1);
    QVERIFY(step.dialogs->state().isEmpty());
    QVERIFY(!step.service->pendingDesktopCameraSelection());
}

void TestDesktopCameraSelection::callerClosesTheDialog()
{
    CameraStep step(kTwoCameras);
    const auto answer = step.prepare();
    QVERIFY(step.dialogId != 0);
    // Closed from outside by its id, without a button. The waiting step must still finish, and it
    // counts this as a cancel.
    step.dialogs->close(step.dialogId);
    step.screen.settle();
    QCOMPARE(*answer, std::optional<bool>(false));
    QVERIFY(step.dialogs->state().isEmpty());
    QVERIFY(!step.service->pendingDesktopCameraSelection());
}

QTEST_MAIN(TestDesktopCameraSelection)
#include "tst_desktop_camera_selection.moc"
