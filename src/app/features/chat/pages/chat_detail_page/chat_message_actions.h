#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/services/api/chat_type.h"
#include "features/chat/providers/message_item.h"
#include "shared/utils/web_file_download.h"

namespace lanmere {

class AppSnackBar;
class ChatComposer;
class ChatPinnedStrip;
class FileManager;
class MessageListNotifier;
class ProviderContainer;

// What the actions need of the conversation page.
struct ChatActionsInputs
{
    QString chatId;
    ChatType chatType = ChatType::Private;
    std::function<bool()> mounted;
    std::function<QString()> pageName;
    ChatComposer *composer = nullptr;
    ChatPinnedStrip *pinned = nullptr;
};

// The operations the message menu runs on one message of the open chat: reply, copy, react,
// collect, the file actions (open, reveal, save as), pin, recall, edit and the local delete
// with its burst. Each works on the message value it was given; results that arrive after
// the page went show nothing.
class ChatMessageActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    // The delete bursts playing now, by id: each plays once and reports burstFinished().
    Q_PROPERTY(QVariantList bursts READ bursts NOTIFY burstsChanged)
    Q_PROPERTY(int burstDuration READ burstDuration CONSTANT)
public:
    static constexpr int kEditHours = 48;

    ChatMessageActions(ProviderContainer &container, ChatActionsInputs inputs, QObject *parent = nullptr);
    ~ChatMessageActions() override;

    // Screen tests show the file manager they pass here; the desktop's otherwise.
    void setFileManager(std::shared_ptr<FileManager> fileManager);

    // A menu row by its action name, on the message of that id (gone from the list: nothing).
    Q_INVOKABLE void run(const QString &action, const QString &messageId);

    void _handleReply(const MessageItem &message);
    void _handleCopy(const MessageItem &message);
    QCoro::Task<> _handleReaction(MessageItem message, QString emoji);
    QCoro::Task<> _handleOpenFile(MessageItem message);
    QCoro::Task<> _handleShowInFolder(MessageItem message);
    // Asks the view for a place (saveAsRequested); the view answers with saveFileTo().
    void _handleSaveAs(const MessageItem &message);
    Q_INVOKABLE void saveFileTo(const QString &messageId, const QUrl &file);
    QCoro::Task<> _saveTo(MessageItem message, QString path);
    QCoro::Task<> _handlePinMessage(MessageItem message);
    QCoro::Task<> _revokeMessage(MessageItem message);
    void _handleEdit(const MessageItem &message);
    QCoro::Task<> _toggleFavoriteMessage(MessageItem message);
    void _playDeleteAnimation();
    QCoro::Task<> _deleteMessageLocally(MessageItem message);

    QVariantList bursts() const;
    int burstDuration() const;
    Q_INVOKABLE void burstFinished(int id);
    // The page goes: every burst is removed and nothing more shows.
    void dispose();

    std::optional<MessageItem> findMessage(const QString &messageId) const;

Q_SIGNALS:
    void burstsChanged();
    // One burst began or ended (finished, or removed with the page).
    void burstStarted(int id);
    void burstEnded(int id);
    // The view opens its save dialog with this title and proposed name.
    void saveAsRequested(const QString &messageId, const QString &title, const QString &proposedName);
    // The forward sheet for one message (the page's forward part takes it).
    void forwardRequested(const QString &messageId);
    // "选择": selection mode starts with this message.
    void selectRequested(const QString &messageId);

private:
    std::shared_ptr<MessageListNotifier> messageList() const;
    bool mounted() const { return !m_disposed && (!m_inputs.mounted || m_inputs.mounted()); }
    void plainBar(const QString &text);
    void defaultBar(const QString &text);
    void redBar(const QString &text, int shownForMs = 4000);
    // The message's file in its cache folder, downloaded first when missing; the path, or
    // the failure.
    QCoro::Task<WebFileDownloadResult> ensureCached(MessageItem message, QString name);
    // The same for the open and reveal rows: without a reference or after a failure, the
    // plain bar ("文件不存在", or `failure` and the error) and an empty path.
    QCoro::Task<QString> cachedFileOrBar(MessageItem message, QString name, QString failure);

    ProviderContainer &m_container;
    ChatActionsInputs m_inputs;
    std::shared_ptr<AppSnackBar> m_snackBar;
    std::shared_ptr<FileManager> m_fileManager;
    QList<int> m_bursts;
    int m_nextBurst = 1;
    bool m_disposed = false;
};

} // namespace lanmere
