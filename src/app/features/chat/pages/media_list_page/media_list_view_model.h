#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/ui/view_model.h"
#include "features/chat/pages/media_list_page/media_pages.h"

namespace lanmere {

class AppRouter;
class AppSnackBar;
class ChatService;
class MediaVoicePlayer;

// The shared items of one kind in one conversation, as a profile lists them: photos and videos
// as a grid, links, files, or voice messages that play in place. Pages of 20 come from the
// server's media listing: the first when the page opens, the next once the view comes within
// 200 px of its end, one request at a time. The paging ends when the rows reach the server's
// total or a page comes back empty (a server whose total overstates what it lists would
// otherwise be asked for empty pages forever). While the rows leave the view unfilled the next
// page follows by itself, so a tall window or links that take no room do not strand the rest;
// after a failed page only the next scroll asks again. A thumbnail opens its viewer, a link or
// a file copies its address; nothing opens a browser or downloads.
class MediaListViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY inputsChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY inputsChanged)
    // "grid", "links", "files" or "voice".
    Q_PROPERTY(QString form READ form NOTIFY inputsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY inputsChanged)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY inputsChanged)
    // MediaListRow's roles.
    Q_PROPERTY(QAbstractItemModel *items READ items CONSTANT)
    // The first page is on its way and nothing shows yet.
    Q_PROPERTY(bool loading READ loading NOTIFY pagingChanged)
    // Nothing to show: no item, or the first page failed.
    Q_PROPERTY(bool empty READ empty NOTIFY pagingChanged)
    // The trailing progress entry: more may come (also after a page failed).
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY pagingChanged)
    Q_PROPERTY(QString playingId READ playingId NOTIFY playingChanged)
public:
    static constexpr double kLoadAhead = 200;

    explicit MediaListViewModel(QObject *parent = nullptr);
    ~MediaListViewModel() override;

    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString type() const { return m_type; }
    void setType(const QString &type);
    QString form() const;
    QString emptyText() const { return QStringLiteral("暂无") + m_title; }
    QString emptyIcon() const;

    QAbstractItemModel *items() { return &m_pages; }
    const MediaPages &pages() const { return m_pages; }
    bool loading() const;
    bool empty() const;
    bool hasMore() const;
    QString playingId() const;

    // The list moved: `offset` from its top, `contentHeight` of all its rows and its trailing
    // entry, `viewHeight` shown. Near the end the next page loads, or a failed one again.
    Q_INVOKABLE void scrolled(double offset, double contentHeight, double viewHeight);
    // The rows or the view changed size without a scroll: the next page loads while the rows
    // do not fill the view (a failed one waits for a scroll).
    Q_INVOKABLE void laidOut(double offset, double contentHeight, double viewHeight);
    // A grid cell: its photo or video in the profile's viewer; nothing without an address.
    Q_INVOKABLE void openPreview(int row);
    // A voice row: plays it, or stops it when it plays.
    Q_INVOKABLE void playVoice(int row);
    // A file row: its address on the clipboard; nothing without one.
    Q_INVOKABLE void copyFileLink(int row);
    // A link row: the address on the clipboard.
    Q_INVOKABLE void copyLink(const QString &url);

    static bool isNearEnd(double offset, double contentHeight, double viewHeight);

Q_SIGNALS:
    void inputsChanged();
    void pagingChanged();
    void playingChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;
    void onClosing() override;

private:
    MediaPages::Loader loader();
    const MediaListRow *rowAt(int row) const;
    void copy(const QString &text, const QString &confirmation);

    QString m_chatId;
    QString m_title;
    QString m_type;
    MediaPages m_pages;
    std::shared_ptr<ChatService> m_chats;
    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<AppSnackBar> m_bars;
    std::unique_ptr<MediaVoicePlayer> m_voice;
};

} // namespace lanmere
