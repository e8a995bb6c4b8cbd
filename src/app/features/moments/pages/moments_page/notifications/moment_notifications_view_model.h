#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <boost/json/value.hpp>

#include <memory>
#include <optional>

#include "core/state/paged_list_model.h"
#include "core/ui/view_model.h"
#include "features/moments/pages/moments_page/notifications/moment_notifications_load.h"
#include "features/moments/pages/moments_page/notifications/notification_tile.h"

class QAbstractItemModel;

namespace lanmere {

class ApiClient;

// One row of the notifications page: the server's object and what its tile shows.
struct NotificationRow
{
    QString key;
    boost::json::value item;
    NotificationTile tile;

    friend bool operator==(const NotificationRow &, const NotificationRow &) = default;
};

// "动态通知": the user's own moments (made private, public or deleted from a sheet), the
// moments the user liked and what others did to the user's moments, in three tabs filled by
// one load of four requests. Clearing the received tab keeps a mark of the newest item
// cleared, so later loads leave those out. Routed, back pops; in the desktop panel it closes
// the panel. Detail pages open on the window's stack.
class MomentNotificationsViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDesktop READ isDesktop WRITE setIsDesktop NOTIFY isDesktopChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool showClear READ showClear NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *myMoments READ myMoments CONSTANT)
    Q_PROPERTY(QAbstractItemModel *likedMoments READ likedMoments CONSTANT)
    Q_PROPERTY(QAbstractItemModel *notifications READ notifications CONSTANT)
    Q_PROPERTY(int myMomentCount READ myMomentCount NOTIFY changed)
    Q_PROPERTY(int likedMomentCount READ likedMomentCount NOTIFY changed)
    Q_PROPERTY(int notificationCount READ notificationCount NOTIFY changed)
    // The own-moment sheet's first row: "设为公开" for a private moment, else "设为私密".
    Q_PROPERTY(bool sheetMomentIsPrivate READ sheetMomentIsPrivate NOTIFY changed)
public:
    using Rows = PagedListModel<NotificationRow>;
    enum class Tab { mine = 0, liked = 1, received = 2 };
    Q_ENUM(Tab)

    static constexpr const char *kClearedAtKey = "moment_notification_cleared_at";
    static const QUrl kClearDialog;

    explicit MomentNotificationsViewModel(QObject *parent = nullptr);
    ~MomentNotificationsViewModel() override;

    bool isDesktop() const { return m_isDesktop; }
    void setIsDesktop(bool isDesktop);
    QString title() const { return QStringLiteral("动态通知"); }
    QStringList tabTitles() const;
    bool isLoading() const { return m_isLoading; }
    bool showClear() const { return !m_notifications.items().isEmpty(); }
    QAbstractItemModel *myMoments() { return &m_myMoments; }
    QAbstractItemModel *likedMoments() { return &m_likedMoments; }
    QAbstractItemModel *notifications() { return &m_notifications; }
    int myMomentCount() const { return m_myMoments.rowCount(); }
    int likedMomentCount() const { return m_likedMoments.rowCount(); }
    int notificationCount() const { return m_notifications.rowCount(); }
    bool sheetMomentIsPrivate() const { return m_sheet.isPrivate; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void back();
    // A moment tile of "我的动态" or "我的点赞" (tab 0 or 1), a received tile (tab 2).
    Q_INVOKABLE void openMoment(int tab, int row);
    Q_INVOKABLE void openReceived(int row);
    // The more button of one of my moments: the sheet's subject; the sheet is the view's.
    Q_INVOKABLE void prepareMomentActions(int row);
    Q_INVOKABLE void toggleVisibility();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void confirmClear();

Q_SIGNALS:
    void isDesktopChanged();
    void changed();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    struct SheetSubject
    {
        QString id;
        bool isPrivate = false;
    };

    void applyLoaded(const MomentNotificationsData &data);
    QList<NotificationRow> rowsOf(const QList<boost::json::value> &items, NotificationTile::Kind kind) const;
    QCoro::Task<> openDetail(std::optional<boost::json::value> momentJson, bool showComments);
    QCoro::Task<> openReceivedItem(boost::json::value item);
    QCoro::Task<> setVisibility(QString id, bool makePublic);
    QCoro::Task<> deleteMoment(QString id);
    void clearAll();
    void bar(const QString &text);
    std::shared_ptr<ApiClient> client() const;
    std::optional<qint64> clearedAt() const;

    bool m_isDesktop = false;
    // Loads are not guarded against each other: the first to finish hides the spinner.
    bool m_isLoading = true;
    SheetSubject m_sheet;
    Rows m_myMoments;
    Rows m_likedMoments;
    Rows m_notifications;
};

} // namespace lanmere
