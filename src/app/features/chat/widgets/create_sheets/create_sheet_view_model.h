#pragma once

#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/chat_type.h"
#include "core/ui/view_model.h"
#include "features/chat/providers/chat_list_notifier.h"

namespace lanmere {

class UploadService;

// What the create-group and create-channel sheets share: the name, the avatar, the public
// choice and the create flow (avatar upload, the request, then close and select the new chat,
// or the failure bar with everything entered kept): `busy` while it runs, `error` the bar's
// text (the failure key's text, ": " and the error's description) until the next try.
// Results that arrive after the sheet went change nothing.
class CreateSheetViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool isPublic READ isPublic WRITE setPublic NOTIFY changed)
    Q_PROPERTY(QString avatarPath READ avatarPath WRITE setAvatarPath NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
public:
    explicit CreateSheetViewModel(bool isPublic, QObject *parent = nullptr);
    ~CreateSheetViewModel() override;

    QString name() const { return m_name; }
    void setName(const QString &name);
    bool isPublic() const { return m_isPublic; }
    void setPublic(bool isPublic);
    QString avatarPath() const { return m_avatarPath; }
    // The cropped picture chosen; an empty path keeps the one held.
    void setAvatarPath(const QString &path);
    // The avatar as a local file's URL text; empty without one.
    QString avatarUrl() const;
    virtual bool canCreate() const;

    // A picture the user picked (a local file): at most 800 × 800, then the crop dialog; the
    // cropped picture becomes the avatar. A file that cannot be read, a cancelled crop or a
    // sheet gone meanwhile keeps the avatar held.
    Q_INVOKABLE void pickAvatar(const QUrl &file);
    // Nothing unless canCreate holds and no creation runs.
    Q_INVOKABLE void create();
    // The sheet has gone: whatever is still under way changes nothing on it.
    Q_INVOKABLE void sheetClosed();

Q_SIGNALS:
    void changed();
    // The chat was created: the sheet closes.
    void finished();

protected:
    void attach(ProviderContainer &container) override;
    // The creation request; a task that holds what it needs (not this object).
    virtual QCoro::Task<ChatOperationResult> request(std::optional<QString> avatarUrl) = 0;
    virtual ChatType chatType() const = 0;
    virtual const char *failedKey() const = 0;
    virtual const char *cropTitleKey() const = 0;

    std::shared_ptr<ChatListNotifier> chatList() const { return m_chatList; }

private:
    QCoro::Task<> run();
    QCoro::Task<> cropPicked(QString path);

    ProviderContainer *m_container = nullptr;
    std::shared_ptr<ChatListNotifier> m_chatList;
    std::shared_ptr<UploadService> m_upload;
    QString m_name;
    bool m_isPublic;
    QString m_avatarPath;
    bool m_closed = false;
};

} // namespace lanmere
