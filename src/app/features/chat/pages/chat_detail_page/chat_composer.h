#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/state/diff_list_model.h"
#include "features/chat/pages/chat_detail_page/chat_input_focus.h"
#include "features/chat/pages/chat_detail_page/chat_list_preview.h"
#include "features/chat/pages/chat_detail_page/chat_mention_picker.h"
#include "features/chat/pages/chat_detail_page/chat_send_errors.h"
#include "features/chat/pages/chat_detail_page/chat_typing_notice.h"
#include "features/chat/providers/message_item.h"

namespace lanmere {

class ChatDetailPageState;
class MessageListNotifier;
class ProviderContainer;

// A gallery image waiting in the composer for its send.
struct PendingImage
{
    QString path;
    int width = 0;
    int height = 0;
    int key = 0; // tells two picks of one file apart

    friend bool operator==(const PendingImage &, const PendingImage &) = default;
};

// The conversation's writing area: the text and cursor its field reports, the reply or edit
// target, the images waiting with their caption, the emoji popup, and the steps that turn the
// text into sends on the chat's message list. Typing notices and mentions hang off the same
// text. The conversation page makes one per page instance and ends it with the page.
class ChatComposer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY hasTextChanged)
    // The send button instead of the microphone.
    Q_PROPERTY(bool showSendButton READ showSendButton NOTIFY sendButtonChanged)
    Q_PROPERTY(bool showEmojiPicker READ showEmojiPicker NOTIFY emojiPickerChanged)
    Q_PROPERTY(QPointF emojiPopupPlace READ emojiPopupPlace NOTIFY emojiPickerChanged)
    // The reply/edit strip: "reply", "edit" or empty.
    Q_PROPERTY(QString targetMode READ targetMode NOTIFY targetChanged)
    Q_PROPERTY(QString targetTitle READ targetTitle NOTIFY targetChanged)
    Q_PROPERTY(QString targetPreview READ targetPreview NOTIFY targetChanged)
    Q_PROPERTY(QAbstractItemModel *pendingImages READ pendingImagesModel CONSTANT)
    Q_PROPERTY(int pendingImageCount READ pendingImageCount NOTIFY pendingImagesChanged)
    Q_PROPERTY(QString pendingImagesTitle READ pendingImagesTitle NOTIFY pendingImagesChanged)
    Q_PROPERTY(lanmere::ChatMentionPicker *mentions READ mentions CONSTANT)
    Q_PROPERTY(lanmere::ChatInputFocus *focus READ focus CONSTANT)
public:
    static constexpr Scheduler::Duration kMissingEmojiNoticeDuration{4000};
    static const QString kCustomEmojiUrlPrefix; // "__custom_emoji_url__:"
    static const QString kCustomEmojiPathPrefix; // "__custom_emoji__:"
    static const QString kBackspaceCode; // "BACKSPACE"

    ChatComposer(ChatDetailPageState &page, ProviderContainer &container, QObject *parent = nullptr);
    ~ChatComposer() override;

    const QString &text() const { return m_text; }
    int cursorPosition() const { return m_cursor; }
    bool hasText() const { return m_hasText; }
    bool showSendButton() const { return m_hasText || !m_pendingImages.items().isEmpty(); }
    bool showEmojiPicker() const { return m_showEmojiPicker; }
    QPointF emojiPopupPlace() const { return m_emojiPopupPlace; }
    QString targetMode() const;
    QString targetTitle() const;
    QString targetPreview() const;
    QAbstractItemModel *pendingImagesModel() { return &m_pendingImages; }
    const QList<PendingImage> &pendingImages() const { return m_pendingImages.items(); }
    int pendingImageCount() const { return int(m_pendingImages.items().size()); }
    QString pendingImagesTitle() const;
    ChatMentionPicker *mentions() const { return m_mentions; }
    ChatInputFocus *focus() const { return m_focus; }
    const std::optional<MessageItem> &replyingTo() const { return m_replyingTo; }
    const std::optional<MessageItem> &editingMessage() const { return m_editingMessage; }
    bool isTyping() const { return m_typing.isTyping(); }

    // The field's text and cursor, on every change of either.
    Q_INVOKABLE void setInput(const QString &text, int cursor);
    // The field's selection (-1 for none), on every change of either end. It only records them:
    // the text and cursor stay the field's report through setInput.
    Q_INVOKABLE void setSelection(int selectionStart, int selectionEnd);
    // Enter: nothing for a blank text without pending images.
    Q_INVOKABLE void submit();
    // The send button: the text as it is.
    Q_INVOKABLE void sendTapped();
    // A pick of the emoji popup.
    Q_INVOKABLE void _handleEmojiSelected(const QString &code);
    // The emoji button, with where it lies in the window and the window's size.
    Q_INVOKABLE void _showDesktopEmojiPicker(qreal x, qreal y, qreal width, qreal windowWidth, qreal windowHeight);
    // The popup closed itself (outside click, Esc).
    Q_INVOKABLE void _removeEmojiOverlay();
    Q_INVOKABLE void _toggleEmojiPicker();
    // A tap on the field while the popup is open.
    Q_INVOKABLE void fieldTapped();
    Q_INVOKABLE void _cancelReply();
    Q_INVOKABLE void _cancelEdit();
    // The strip's close button.
    Q_INVOKABLE void closeTarget();
    Q_INVOKABLE void removePendingImage(int key);
    Q_INVOKABLE void clearPendingImages();
    Q_INVOKABLE void _insertMention(const QString &userId);
    // A long press on a sender's avatar.
    Q_INVOKABLE void _mentionUser(const QString &userId, const QString &name);
    // The bar's round buttons click before they act.
    Q_INVOKABLE void selectionClick();
    // The attach and microphone buttons; the attachments and the voice recorder take them.
    Q_INVOKABLE void onAttachment();
    Q_INVOKABLE void onVoiceRecord();

    // The message actions: reply to a message, or edit an own text.
    void replyTo(const MessageItem &message);
    void startEdit(const MessageItem &message);
    // The gallery's picks.
    void addPendingImages(const QList<PendingImage> &images);

    // The send step, for the composer's text (never a custom-emoji code).
    QCoro::Task<> _sendMessageWithContext(QString text);
    QCoro::Task<> _sendPendingImages(std::optional<QString> caption);
    QCoro::Task<> _handlePasteImage();
    void _sendMessage(const QString &text);
    void _stopTyping();
    void _showMessageSendError(const QString &error) { m_errors->_showMessageSendError(error); }
    void _updateChatListPreview(const ChatListPreview &preview);
    static QString _getMessagePreview(const MessageItem &message) { return composerMessagePreview(message); }

    // The page's tap on the message list: the field and the popup give way.
    void dismissKeyboardAndEmoji();
    // The page went: no timer of the composer runs any more.
    void dispose();

Q_SIGNALS:
    void textChanged();
    void hasTextChanged();
    void sendButtonChanged();
    void emojiPickerChanged();
    void targetChanged();
    void pendingImagesChanged();
    // The composer changed the text itself: the field puts its cursor here.
    void cursorRequested(int position);

private:
    bool mounted() const;
    std::shared_ptr<MessageListNotifier> messageList() const;
    // The text the composer sets itself; the field follows.
    void setText(const QString &text, int cursor);
    // Where the field's selection began; the cursor without one.
    int selectionBase() const;
    void _onInputChanged();
    void setPendingImages(QList<PendingImage> images);
    void setShowEmojiPicker(bool show);
    void afterSend();
    void startTextSend(const QString &text, std::optional<chat::ReplyInfo> replyTo);
    static QCoro::Task<> reportTextSend(QPointer<ChatComposer> self, QCoro::Task<std::optional<QString>> send);
    QCoro::Task<> sendCustomEmoji(QString code);
    void editFailed();

    ChatDetailPageState &m_page;
    ProviderContainer &m_container;
    QString m_text;
    int m_cursor = 0;
    int m_selectionStart = -1;
    int m_selectionEnd = -1;
    bool m_hasText = false;
    bool m_showEmojiPicker = false;
    QPointF m_emojiPopupPlace;
    std::optional<MessageItem> m_replyingTo;
    std::optional<MessageItem> m_editingMessage;
    std::optional<QString> m_editingOriginalText;
    DiffListModel<PendingImage> m_pendingImages;
    int m_nextImageKey = 1;
    ChatTypingNotice m_typing;
    ChatMentionPicker *m_mentions = nullptr;
    ChatInputFocus *m_focus = nullptr;
    ChatSendErrors *m_errors = nullptr;
    bool m_disposed = false;
};

} // namespace lanmere
