/*
 * Keeps the state of the writing area and turns it into sends on the chat's message list. The
 * field reports its text through setInput, while changes made here go through setText, which
 * stores them the same way and then tells the field where to put its cursor. A send passes through
 * _sendMessageWithContext, which picks between waiting images, a running edit, a reply and plain
 * text. The sends that wait for a result hold the composer in a QPointer and check mounted()
 * before they touch it again. Text sends are not waited for: the field empties at once and an
 * error is shown later.
 */
#include "features/chat/pages/chat_detail_page/chat_composer.h"

#include <QFileInfo>
#include <QUrl>

#include "core/platform/haptics.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/clipboard_image.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/services/custom_emoji_folder.h"
#include "features/chat/widgets/chat_input_bar/chat_input_bar_rules.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

const QString ChatComposer::kCustomEmojiUrlPrefix = QStringLiteral("__custom_emoji_url__:");
const QString ChatComposer::kCustomEmojiPathPrefix = QStringLiteral("__custom_emoji__:");
const QString ChatComposer::kBackspaceCode = QStringLiteral("BACKSPACE");

ChatComposer::ChatComposer(ChatDetailPageState &page, ProviderContainer &container, QObject *parent)
    : QObject(parent),
      m_page(page),
      m_container(container),
      m_pendingImages([](const PendingImage &image) { return QString::number(image.key); },
                      {
                          {"imageKey", [](const PendingImage &image) { return QVariant(image.key); }},
                          {"source", [](const PendingImage &image) { return QVariant(QUrl::fromLocalFile(image.path)); }},
                      },
                      this),
      m_typing(container.scheduler(), page.chatId(), [&page] { return page.webSocketService(); })
{
    // The three helpers are children of the composer and are deleted with it, so the callbacks
    // that capture this do not outlive it by ownership.
    m_mentions = new ChatMentionPicker(container, page.chatId(), [&page] { return page.ownUuid(); }, this);
    m_focus = new ChatInputFocus(container.scheduler(), [this] { return mounted(); }, this);
    m_errors = new ChatSendErrors(container, [this] { return mounted(); }, this);
}

ChatComposer::~ChatComposer() = default;

bool ChatComposer::mounted() const
{
    // Either condition is enough to stop waiting work: dispose() here, or the page no longer being
    // mounted.
    return !m_disposed && m_page.isMounted();
}

std::shared_ptr<MessageListNotifier> ChatComposer::messageList() const
{
    return m_container.read(messageListProvider(m_page.chatId()));
}

// --- Text --------------------------------------------------------------------------------

void ChatComposer::setInput(const QString &text, int cursor)
{
    // Ends the round trip after setText: when the field reports back the text and cursor already
    // stored, nothing is signalled or detected twice.
    if (text == m_text && cursor == m_cursor)
        return;
    const bool textChangedNow = text != m_text;
    m_text = text;
    m_cursor = cursor;
    if (textChangedNow)
        Q_EMIT textChanged();
    // Blank text counts as none: going from "" to "  " emits textChanged but leaves hasText false
    // and the send button as it was.
    const bool hasText = !m_text.trimmed().isEmpty();
    if (hasText != m_hasText) {
        m_hasText = hasText;
        Q_EMIT hasTextChanged();
        Q_EMIT sendButtonChanged();
    }
    // Runs for a bare cursor move too, because mention detection depends on the cursor as well as
    // the text.
    _onInputChanged();
}

void ChatComposer::setSelection(int selectionStart, int selectionEnd)
{
    m_selectionStart = selectionStart;
    m_selectionEnd = selectionEnd;
}

int ChatComposer::selectionBase() const
{
    // The cursor sits at the far end of a selection; the other end is where it began.
    if (m_selectionStart < 0 || m_selectionEnd < 0 || m_selectionStart == m_selectionEnd)
        return m_cursor;
    // With characters 1 to 4 selected, a cursor at 4 gives 1 and a cursor at 1 gives 4.
    if (m_cursor == m_selectionEnd)
        return m_selectionStart;
    if (m_cursor == m_selectionStart)
        return m_selectionEnd;
    return m_cursor; // a selection the cursor has left behind is none
}

void ChatComposer::setText(const QString &text, int cursor)
{
    // Stored before the signal, so a handler of cursorRequested already reads the new text.
    setInput(text, cursor);
    Q_EMIT cursorRequested(cursor);
}

void ChatComposer::_onInputChanged()
{
    if (!mounted() || !m_page.webSocketService())
        return;
    m_typing.onInputChanged(m_text);
    // Mentions are looked for outside private chats only; typing notices go out in both kinds.
    if (!m_page.isPrivate())
        m_mentions->detect(m_text, m_cursor);
}

void ChatComposer::_stopTyping()
{
    m_typing.stop();
}

// --- Sending -----------------------------------------------------------------------------

void ChatComposer::selectionClick()
{
    Haptics::system().selectionClick();
}

void ChatComposer::submit()
{
    if (m_text.trimmed().isEmpty() && m_pendingImages.items().isEmpty())
        return;
    sendTapped();
}

void ChatComposer::onAttachment()
{
    if (mounted() && m_page.hooks().showAttachmentOptions)
        m_page.hooks().showAttachmentOptions();
}

void ChatComposer::onVoiceRecord()
{
    if (mounted() && m_page.hooks().startVoiceRecord)
        m_page.hooks().startVoiceRecord();
}

void ChatComposer::sendTapped()
{
    Haptics::system().lightImpact();
    startDetached(_sendMessageWithContext(m_text));
}

// The order of the branches is the rule: waiting images come first and take the text as their
// caption, then a running edit, then a reply, then a plain message. The text is a by-value
// parameter, so it stays valid in the coroutine while m_text changes.
QCoro::Task<> ChatComposer::_sendMessageWithContext(QString text)
{
    const QString trimmed = text.trimmed();
    if (!m_pendingImages.items().isEmpty()) {
        QCoro::Task<> images = _sendPendingImages(trimmed.isEmpty() ? std::nullopt : std::optional(trimmed));
        co_await std::move(images);
        co_return;
    }
    if (trimmed.isEmpty())
        co_return;
    _stopTyping();
    if (m_editingMessage) {
        // Copied, because the edit target can be reset or replaced while the server answers.
        const QString messageId = m_editingMessage->id;
        // An unchanged text skips the request and just closes the edit: with "hi" as the original,
        // "hi " trims to "hi" and nothing is sent.
        if (trimmed != m_editingOriginalText) {
            QPointer<ChatComposer> self(this);
            const std::shared_ptr<MessageListNotifier> list = messageList();
            QCoro::Task<bool> edit = list->editMessage(messageId, trimmed);
            const bool edited = co_await std::move(edit);
            if (!self || !self->mounted())
                co_return;
            // Refused or not, the edit ends; the message keeps its text on the server.
            if (!edited)
                self->editFailed();
            // The user may have closed this edit or begun another during the wait. _cancelEdit
            // would then wipe the newer text, so it runs only if the same message is still being
            // edited.
            if (!self->m_editingMessage || self->m_editingMessage->id != messageId)
                co_return;
        }
        _cancelEdit();
        co_return;
    }
    if (m_replyingTo) {
        // A reference into m_replyingTo, so the reply info has to be built from it before
        // _cancelReply resets the target.
        const MessageItem &target = *m_replyingTo;
        startTextSend(trimmed, chat::ReplyInfo{target.id, target.senderName, target.content});
        _updateChatListPreview(ChatListPreview::plainText(trimmed));
        _cancelReply();
        afterSend();
        co_return;
    }
    _sendMessage(trimmed);
}

void ChatComposer::_sendMessage(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    startTextSend(trimmed, std::nullopt);
    _updateChatListPreview(ChatListPreview::plainText(trimmed));
    afterSend();
}

void ChatComposer::startTextSend(const QString &text, std::optional<chat::ReplyInfo> replyTo)
{
    // The mentioned ids are collected before the callers run afterSend, which empties the text and
    // sets off detection again.
    const QStringList mentioned = m_mentions->takeMentioned();
    m_mentions->close();
    // Not awaited, so the caller can clear the field straight away; reportTextSend brings back an
    // error if there is one.
    startDetached(reportTextSend(this, messageList()->sendTextMessage(text, mentioned, std::move(replyTo))));
}

// Static, with the composer in a QPointer and the send owned by the coroutine: the send can finish
// after the composer is gone, and only its error report is dropped.
QCoro::Task<> ChatComposer::reportTextSend(QPointer<ChatComposer> self, QCoro::Task<std::optional<QString>> send)
{
    const std::optional<QString> error = co_await std::move(send);
    if (error && self && self->mounted())
        self->_showMessageSendError(*error);
}

void ChatComposer::editFailed()
{
    m_container.read(appSnackBarProvider)
        ->plain(QStringLiteral("编辑失败"), AppSnackBar::kPlainShownFor, QColor::fromRgba(AppSnackBar::kFailureColour));
}

void ChatComposer::afterSend()
{
    setText(QString(), 0);
    if (ChatTimeline *timeline = m_page.timeline())
        timeline->_scrollToBottom();
    GlobalHaptics::light(&m_container);
    m_focus->requestFocus();
}

QCoro::Task<> ChatComposer::_sendPendingImages(std::optional<QString> caption)
{
    if (m_pendingImages.items().isEmpty() || !mounted())
        co_return;
    // A copy, since the next line empties the model while the loop still needs the images.
    const QList<PendingImage> images = m_pendingImages.items();
    // Cleared before the first wait, so a second tap on send during the upload finds no images and
    // cannot send them twice.
    setPendingImages({});
    setText(QString(), 0);
    _stopTyping();
    QPointer<ChatComposer> self(this);
    const std::shared_ptr<MessageListNotifier> list = messageList();
    // One at a time, which keeps the picked order. With three images and the caption "trip", the
    // first carries "trip" and the other two carry none. The check in each round ends the batch
    // once the page has gone.
    for (qsizetype i = 0; i < images.size(); ++i) {
        if (!self || !self->mounted())
            co_return;
        const PendingImage &image = images[i];
        QCoro::Task<> send = list->sendImageMessage(image.path, i == 0 ? caption : std::nullopt, image.width,
                                                    image.height);
        co_await std::move(send);
    }
    if (!self || !self->mounted())
        co_return;
    // One preview for the whole batch, giving its number of images.
    self->_updateChatListPreview(ChatListPreview::images(int(images.size())));
    if (ChatTimeline *timeline = self->m_page.timeline())
        timeline->_scrollToBottom();
    GlobalHaptics::light(&self->m_container);
}

QCoro::Task<> ChatComposer::sendCustomEmoji(QString code)
{
    QPointer<ChatComposer> self(this);
    const std::shared_ptr<MessageListNotifier> list = messageList();
    // Anything without the URL prefix is treated as a path code, so callers must pass a code with
    // one of the two prefixes; _handleEmojiSelected checks this. For "__custom_emoji__:/a/b.png"
    // the 17 prefix characters are cut and "/a/b.png" remains.
    if (code.startsWith(kCustomEmojiUrlPrefix)) {
        const QString url = code.mid(kCustomEmojiUrlPrefix.size());
        if (url.isEmpty())
            co_return;
        QCoro::Task<> send = list->sendImageByUrl(url);
        co_await std::move(send);
    } else {
        const QString path = code.mid(kCustomEmojiPathPrefix.size());
        if (path.isEmpty())
            co_return;
        // Only the client's own copies are uploaded: a code naming any other file is refused.
        if (!CustomEmojiFolder::contains(path) || !QFileInfo(path).isFile()) {
            m_container.read(appSnackBarProvider)->plain(QStringLiteral("自定义表情文件不存在"), kMissingEmojiNoticeDuration);
            co_return;
        }
        QCoro::Task<> send = list->sendImageMessage(path);
        co_await std::move(send);
    }
    if (!self || !self->mounted())
        co_return;
    self->_updateChatListPreview(ChatListPreview::customEmoji());
    self->afterSend();
}

QCoro::Task<> ChatComposer::_handlePasteImage()
{
    QPointer<ChatComposer> self(this);
    QCoro::Task<std::optional<QByteArray>> reading = readImageFromClipboard();
    const std::optional<QByteArray> bytes = co_await std::move(reading);
    if (!self || !self->mounted() || !bytes || bytes->isEmpty())
        co_return;
    // A pasted image is sent at once instead of joining the waiting images, and the text being
    // written stays in the field.
    const std::shared_ptr<MessageListNotifier> list = self->messageList();
    QCoro::Task<> send = list->sendImageFromBytes(*bytes);
    co_await std::move(send);
    if (!self || !self->mounted())
        co_return;
    self->_updateChatListPreview(ChatListPreview::image());
    if (ChatTimeline *timeline = self->m_page.timeline())
        timeline->_scrollToBottom();
}

void ChatComposer::_updateChatListPreview(const ChatListPreview &preview)
{
    m_container.read(chatListProvider)->updateLastMessage(m_page.chatId(), preview.text, preview.type);
}

// --- Emoji popup ---------------------------------------------------------------------------

void ChatComposer::_handleEmojiSelected(const QString &code)
{
    if (code == kBackspaceCode) {
        // No edit comes back when there is nothing to remove, and the field is then left alone.
        if (const std::optional<ComposerEdit> edit = removeCharacterBefore(m_text, selectionBase()))
            setText(edit->text, edit->cursor);
        return;
    }
    Haptics::system().lightImpact();
    if (code.startsWith(kCustomEmojiUrlPrefix) || code.startsWith(kCustomEmojiPathPrefix)) {
        startDetached(sendCustomEmoji(code));
        return;
    }
    // An edit keeps what the user wrote: the emoji joins it. Sent as the new text, it would
    // replace the whole message for every reader.
    if (m_editingMessage) {
        const ComposerEdit edit = insertAtCursor(m_text, m_cursor, code);
        setText(edit.text, edit.cursor);
        return;
    }
    // Goes the same way as typed text, so an emoji picked while a reply is open is sent as that
    // reply, and with images waiting it becomes their caption.
    startDetached(_sendMessageWithContext(code));
}

void ChatComposer::_showDesktopEmojiPicker(qreal x, qreal y, qreal width, qreal windowWidth, qreal windowHeight)
{
    if (!m_showEmojiPicker) {
        // Worked out only when opening, and before the toggle: the place has no signal of its own
        // and is announced by emojiPickerChanged.
        const EmojiPopupGeometry geometry = EmojiPopupGeometry::from({x, y}, width, {windowWidth, windowHeight});
        m_emojiPopupPlace = {geometry.left, geometry.bottom};
    }
    _toggleEmojiPicker();
}

void ChatComposer::_removeEmojiOverlay()
{
    setShowEmojiPicker(false);
}

void ChatComposer::_toggleEmojiPicker()
{
    setShowEmojiPicker(!m_showEmojiPicker);
}

void ChatComposer::fieldTapped()
{
    if (m_showEmojiPicker)
        _toggleEmojiPicker();
}

void ChatComposer::setShowEmojiPicker(bool show)
{
    if (show == m_showEmojiPicker)
        return;
    m_showEmojiPicker = show;
    Q_EMIT emojiPickerChanged();
}

void ChatComposer::dismissKeyboardAndEmoji()
{
    m_focus->unfocus();
    setShowEmojiPicker(false);
}

// --- Reply, edit, pending images -------------------------------------------------------------

QString ChatComposer::targetMode() const
{
    // At most one target is set, as replyTo and startEdit each reset the other.
    if (m_editingMessage)
        return QStringLiteral("edit");
    return m_replyingTo ? QStringLiteral("reply") : QString();
}

QString ChatComposer::targetTitle() const
{
    if (m_editingMessage)
        return QStringLiteral("编辑消息");
    return m_replyingTo ? m_replyingTo->senderName : QString();
}

QString ChatComposer::targetPreview() const
{
    if (m_editingMessage)
        return _getMessagePreview(*m_editingMessage);
    return m_replyingTo ? _getMessagePreview(*m_replyingTo) : QString();
}

void ChatComposer::replyTo(const MessageItem &message)
{
    m_replyingTo = message;
    m_editingMessage.reset();
    m_editingOriginalText.reset();
    Q_EMIT targetChanged();
    m_focus->requestFocus();
}

void ChatComposer::startEdit(const MessageItem &message)
{
    m_editingMessage = message;
    // Kept untrimmed for the comparison on send, so a message that began with a space counts as
    // changed even if the user typed nothing.
    m_editingOriginalText = message.content;
    m_replyingTo.reset();
    Q_EMIT targetChanged();
    // The cursor goes to the end: for "abc" that is 3.
    setText(message.content, int(message.content.size()));
    m_focus->requestFocus();
}

void ChatComposer::_cancelReply()
{
    if (!m_replyingTo)
        return;
    m_replyingTo.reset();
    Q_EMIT targetChanged();
}

void ChatComposer::_cancelEdit()
{
    // Empties the field whether or not an edit is running, so callers here check for one first; a
    // reply's draft would be lost otherwise.
    m_editingMessage.reset();
    m_editingOriginalText.reset();
    Q_EMIT targetChanged();
    setText(QString(), 0);
}

void ChatComposer::closeTarget()
{
    GlobalHaptics::selection(&m_container);
    if (m_editingMessage)
        _cancelEdit();
    else
        _cancelReply();
}

QString ChatComposer::pendingImagesTitle() const
{
    return QString::number(pendingImageCount()) + QStringLiteral(" 张图片（可输入说明文字后发送）");
}

void ChatComposer::addPendingImages(const QList<PendingImage> &images)
{
    QList<PendingImage> all = m_pendingImages.items();
    for (PendingImage image : images) {
        // Keys come from a counter that only grows, so a removed image's key is not given out
        // again: after picks 1 and 2, removing 1 and picking once more gives 3.
        image.key = m_nextImageKey++;
        all.append(image);
    }
    setPendingImages(std::move(all));
}

void ChatComposer::removePendingImage(int key)
{
    QList<PendingImage> kept = m_pendingImages.items();
    // An unknown key removes nothing, and setPendingImages then emits no signal.
    kept.removeIf([key](const PendingImage &image) { return image.key == key; });
    setPendingImages(std::move(kept));
}

void ChatComposer::clearPendingImages()
{
    setPendingImages({});
}

void ChatComposer::setPendingImages(QList<PendingImage> images)
{
    // Read before the model changes, since showSendButton() depends on the images as well as the
    // text. Removing the last image under a blank field turns it from true to false and emits both
    // signals; with "hi" in the field only the count is announced.
    const bool hadButton = showSendButton();
    const qsizetype before = m_pendingImages.items().size();
    m_pendingImages.setItems(std::move(images));
    // Comparing sizes is enough, because the count and the title depend on nothing else and the
    // callers only append, remove or clear.
    if (m_pendingImages.items().size() != before)
        Q_EMIT pendingImagesChanged();
    if (showSendButton() != hadButton)
        Q_EMIT sendButtonChanged();
}

// --- Mentions ------------------------------------------------------------------------------

void ChatComposer::_insertMention(const QString &userId)
{
    const std::optional<MentionQuery> &query = m_mentions->query();
    const std::optional<ChatMember> member = m_mentions->candidate(userId);
    if (!query || !member)
        return;
    // The query's start is used before setText, which runs detection over the new text.
    const ComposerEdit edit = mentions::insert(m_text, m_cursor, query->start, mentions::displayName(*member));
    m_mentions->addMentioned(member->userId);
    setText(edit.text, edit.cursor);
    // Closed after setText for the same reason: detection has already run by then, so the list
    // ends up shut.
    m_mentions->close();
    m_focus->requestFocus();
}

void ChatComposer::_mentionUser(const QString &userId, const QString &name)
{
    // For the name "Li" the inserted piece is "@Li ", and its trailing space keeps what is typed
    // next apart from the name.
    const ComposerEdit edit = insertAtCursor(m_text, m_cursor, QLatin1Char('@') + name + QLatin1Char(' '));
    setText(edit.text, edit.cursor);
    // The id is recorded beside the text, because the send passes ids along and the text holds
    // only the name.
    m_mentions->addMentioned(userId);
    m_focus->requestFocus();
}

void ChatComposer::dispose()
{
    // From here mounted() is false, so a send still waiting stops at its next check instead of
    // changing the composer.
    m_disposed = true;
    m_focus->cancelTimers();
}

} // namespace lanmere
