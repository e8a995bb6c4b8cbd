/*
 * Turns a dialog shown by the view into an awaitable result: pick() parks a one-shot in m_waiting,
 * and answer() takes it out and completes it.
 */
#include "features/chat/services/attachment_picker.h"

#include "core/services/api/one_shot.h"
#include "core/state/provider_container.h"

namespace lanmere {

DialogAttachmentPicker::~DialogAttachmentPicker()
{
    cancel();
}

QCoro::Task<QStringList> DialogAttachmentPicker::pick(Dialog dialog)
{
    cancel();
    const auto waiting = OneShot<QStringList>::create();
    // Stored before the signal goes out, so a view that answers from inside the signal still finds
    // it.
    m_waiting = waiting;
    Q_EMIT dialogRequested(dialog);
    co_return co_await *waiting;
}

void DialogAttachmentPicker::answer(const QList<QUrl> &files)
{
    // Emptied before completing, so a second answer to the same dialog finds nothing and returns.
    const std::shared_ptr<OneShot<QStringList>> waiting = std::exchange(m_waiting, nullptr);
    if (!waiting)
        return;
    QStringList paths;
    for (const QUrl &file : files) {
        if (file.isLocalFile())
            paths.append(file.toLocalFile());
    }
    waiting->complete(paths);
}

const Provider<AttachmentPicker> attachmentPickerProvider{
    "attachmentPicker", [](ProviderContainer &) { return std::make_shared<DialogAttachmentPicker>(); }};

} // namespace lanmere
