/*
 * Runs the camera step of a video call as two coroutines: one lists the cameras and hands the
 * choice to the service, the other opens the dialog and waits for its button. Parameters are taken
 * by value because they are used after suspensions, when the caller's originals may be gone. Only
 * a confirmed choice reaches the service.
 */
#include "features/call/widgets/desktop_camera_call_setup.h"

#include <QQmlEngine>
#include <QUrl>

#include "core/services/call_service.h"
#include "core/state/provider_container.h"
#include "features/call/widgets/desktop_camera_selection_dialog_view_model.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QUrl kCameraDialog(QStringLiteral("qrc:/Lanmere/Call/widgets/DesktopCameraSelectionDialog.qml"));

} // namespace

QCoro::Task<bool> prepareDesktopVideoCamera(DesktopCameraCaller caller, std::shared_ptr<CallService> service,
                                            CallType type)
{
    if (type != CallType::Video)
        co_return true;
    if (!service)
        co_return false;
    QCoro::Task<QList<RtcCameraDevice>> listing = service->getDesktopCameraDevices();
    const QList<RtcCameraDevice> cameras = co_await std::move(listing);
    // The page may have gone while the cameras were being listed. A caller that gives no isShown
    // counts as gone.
    if (!caller.isShown || !caller.isShown())
        co_return false;
    QCoro::Task<std::optional<RtcCameraSelection>> choosing = showDesktopCameraSelectionDialog(caller, cameras);
    const std::optional<RtcCameraSelection> choice = co_await std::move(choosing);
    // An empty result means cancelled or not shown. Going on without a camera is a real selection
    // and passes this check.
    if (!choice)
        co_return false;
    service->setPendingDesktopCameraSelection(*choice);
    co_return true;
}

QCoro::Task<std::optional<RtcCameraSelection>> showDesktopCameraSelectionDialog(DesktopCameraCaller caller,
                                                                                QList<RtcCameraDevice> cameras)
{
    if (!caller.container)
        co_return std::nullopt;
    const std::shared_ptr<AppDialogs> dialogs = caller.container->read(appDialogsProvider);
    // Deleted later: the dialog leaves on the next pass of the event loop and reads it until then.
    const std::shared_ptr<DesktopCameraSelectionDialogViewModel> model(
        new DesktopCameraSelectionDialogViewModel(std::move(cameras)),
        [](DesktopCameraSelectionDialogViewModel *done) { done->deleteLater(); });
    // The model has no parent and is handed to QML, so the engine is told not to collect it; the
    // shared pointer decides when it goes.
    QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
    model->setContainer(*caller.container);
    // Esc answers like "取消"; a click beside the dialog is ignored by the dialog itself.
    const int dialog = dialogs->open(kCameraDialog, {{QStringLiteral("viewModel"), QVariant::fromValue<QObject *>(model.get())}});
    // An id of 0 means no dialog was opened, so there is no answer to wait for.
    if (dialog == 0)
        co_return std::nullopt;
    // Reported before the wait, since the caller needs the id to close the dialog while this
    // coroutine is suspended.
    if (caller.onDialogShown)
        caller.onDialogShown(dialog);
    QCoro::Task<int> answering = dialogs->result(dialog);
    const int answer = co_await std::move(answering);
    if (answer != DesktopCameraSelectionDialogViewModel::kNextButton)
        co_return std::nullopt;
    co_return model->selection();
}

} // namespace lanmere
