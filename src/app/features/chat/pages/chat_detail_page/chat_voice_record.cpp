/*
 * Carries one voice recording from the microphone tap to the chat's message list. The invokable
 * methods check m_isRecording and launch static coroutines, which hold the object through a
 * QPointer because the page may go while they wait. A stop and the recorder's cap both lead to
 * send(), while cancel() and dispose() discard the recording. m_isRecording is the gate for all of
 * them: it is set once the recorder has started and cleared by each way of ending, so a second tap
 * finds nothing to do.
 */
#include "features/chat/pages/chat_detail_page/chat_voice_record.h"

#include <QFile>

#include "core/platform/haptics.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/chat_composer.h"
#include "features/chat/pages/chat_detail_page/chat_timeline.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/widgets/voice_record_overlay/voice_record_overlay_rules.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

ChatVoiceRecord::ChatVoiceRecord(ProviderContainer &container, Inputs inputs, QObject *parent)
    : QObject(parent), m_container(container), m_inputs(std::move(inputs))
{
}

ChatVoiceRecord::~ChatVoiceRecord()
{
    dispose();
}

// The recorder is followed from the first start on: opening a chat loads no audio.
std::shared_ptr<VoiceRecordService> ChatVoiceRecord::recorder()
{
    // The feed is empty until it is followed, so this attaches once. From then on the recorder's
    // state changes arrive as levelChanged, which refreshes both the elapsed time and the level.
    if (!m_recorder.get())
        m_recorder.follow(m_container, voiceRecordProvider, this, [this] { Q_EMIT levelChanged(); });
    return m_recorder.get();
}

QString ChatVoiceRecord::durationText() const
{
    // Reads the feed directly and not through recorder(), so a binding evaluated before the first
    // recording shows zero without loading any audio.
    const std::shared_ptr<VoiceRecordService> service = m_recorder.get();
    return voice_overlay::durationText(service ? service->state().duration : 0);
}

double ChatVoiceRecord::amplitude() const
{
    const std::shared_ptr<VoiceRecordService> service = m_recorder.get();
    return service ? service->state().amplitude : 0.0;
}

void ChatVoiceRecord::_startVoiceRecord()
{
    if (!m_isRecording && mounted())
        startDetached(start(this));
}

QCoro::Task<> ChatVoiceRecord::start(QPointer<ChatVoiceRecord> self)
{
    GlobalHaptics::medium(&self->m_container);
    const std::shared_ptr<VoiceRecordService> service = self->recorder();
    if (service->startRecording()) {
        // A recording stopped by the cap is sent like a tap on send.
        self->m_capped = connect(service.get(), &VoiceRecordService::recordingCapped, self.data(),
                                 [self](const VoiceRecordData &recording) {
                                     // A cap reported after the page went, or after a stop or
                                     // cancel, is ignored.
                                     if (!self || !self->m_isRecording)
                                         return;
                                     // The connection goes first and the flag next, so neither a
                                     // repeated signal nor a tap on send can send this recording
                                     // again.
                                     disconnect(self->m_capped);
                                     self->setRecording(false);
                                     startDetached(send(self, recording));
                                 });
        self->setRecording(true);
        co_return;
    }
    // A refused start leaves m_isRecording false, so the bar never appears. The recorder's reason
    // is shown only if it gave one and the page is still up.
    const std::optional<QString> error = service->state().error;
    if (error && !error->isEmpty() && self->mounted())
        self->m_container.read(appSnackBarProvider)->plain(*error);
}

void ChatVoiceRecord::sendTapped()
{
    Haptics::system().mediumImpact();
    _stopVoiceRecord();
}

void ChatVoiceRecord::_stopVoiceRecord()
{
    if (m_isRecording)
        startDetached(stop(this));
}

QCoro::Task<> ChatVoiceRecord::stop(QPointer<ChatVoiceRecord> self)
{
    // With the cap disconnected before the recorder stops, the recording can be sent from here
    // only.
    disconnect(self->m_capped);
    const std::optional<VoiceRecordData> recording = self->recorder()->stopRecording();
    self->setRecording(false);
    // Shorter than a second, or nothing was recording: nothing is sent and nothing said.
    if (recording) {
        QCoro::Task<> sending = send(self, *recording);
        co_await std::move(sending);
    }
}

QCoro::Task<> ChatVoiceRecord::send(QPointer<ChatVoiceRecord> self, VoiceRecordData recording)
{
    // The container and chat id are taken before the wait, because self may be null after it. The
    // container is held by reference and must outlive this task.
    ProviderContainer &container = self->m_container;
    const QString chatId = self->m_inputs.chatId;
    const std::shared_ptr<VoiceRecordService> service = container.read(voiceRecordProvider);
    QCoro::Task<bool> writing = service->untilWritten();
    const bool written = co_await std::move(writing);
    // A file the recorder never finished is not uploaded half-written.
    if (!written) {
        QFile::remove(recording.path);
        co_return;
    }
    // Once stopped, the recording is the message list's even if the page has gone.
    startDetached(container.read(messageListProvider(chatId))->sendVoiceMessage(recording.path, recording.durationMs));
    // What follows only touches the page, so it is skipped when the page has gone; the message is
    // already on its way.
    if (!self || !self->mounted())
        co_return;
    // The composer must be set in the inputs for a send, while the timeline may be null.
    self->m_inputs.composer->_updateChatListPreview(ChatListPreview::voice());
    if (self->m_inputs.timeline)
        self->m_inputs.timeline->_scrollToBottom();
    GlobalHaptics::light(&container);
}

void ChatVoiceRecord::_cancelVoiceRecord()
{
    if (m_isRecording)
        startDetached(cancel(this));
}

QCoro::Task<> ChatVoiceRecord::cancel(QPointer<ChatVoiceRecord> self)
{
    GlobalHaptics::medium(&self->m_container);
    disconnect(self->m_capped);
    self->recorder()->cancelRecording();
    self->setRecording(false);
    co_return;
}

void ChatVoiceRecord::dragBy(double dx)
{
    if (!m_isRecording)
        return;
    // Movements add up and only travel to the left counts. Updates of -50 and -40 give -90, which
    // is below -80 and arms the cancel; a further +20 gives -70 and disarms it. Exactly -80 does
    // not cancel.
    m_slideOffset += dx;
    setWillCancel(m_slideOffset < -kCancelDistance);
    if (m_willCancel)
        Haptics::system().selectionClick();
}

void ChatVoiceRecord::dragEnded()
{
    // The decision is read before the reset below clears it. A release within the distance leaves
    // the recording running, and the next drag starts again from zero.
    if (m_willCancel)
        _cancelVoiceRecord();
    m_slideOffset = 0;
    setWillCancel(false);
}

void ChatVoiceRecord::setRecording(bool recording)
{
    // A real change in either direction also clears the drag, so a new recording never begins with
    // the last one's offset.
    if (recording == m_isRecording)
        return;
    m_isRecording = recording;
    m_slideOffset = 0;
    setWillCancel(false);
    Q_EMIT recordingChanged();
}

void ChatVoiceRecord::setWillCancel(bool willCancel)
{
    if (willCancel == m_willCancel)
        return;
    m_willCancel = willCancel;
    Q_EMIT willCancelChanged();
}

void ChatVoiceRecord::dispose()
{
    // The destructor calls this too, so a second call after the page's own must do nothing.
    if (m_disposed)
        return;
    m_disposed = true;
    disconnect(m_capped);
    // The microphone never stays open without the bar that shows it.
    if (m_isRecording) {
        // Uses the feed and not recorder(), so teardown never begins to follow the service.
        if (const std::shared_ptr<VoiceRecordService> service = m_recorder.get())
            service->cancelRecording();
        // Set directly and not through setRecording(), so no signal goes out during teardown.
        m_isRecording = false;
    }
}

} // namespace lanmere
