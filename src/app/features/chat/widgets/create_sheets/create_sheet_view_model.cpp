/*
 * Runs the form shared by the create sheets, from the avatar to the finished chat. A picked
 * picture is scaled and cropped before its path becomes the avatar; create() uploads that path,
 * passes the resulting url to the subclass's request(), then shows an error or emits finished and
 * selects the chat. attach has to supply the container and services first, as picking and creating
 * do nothing without them. Both coroutines check after their awaits whether the object still
 * exists and the sheet is still open.
 */
#include "features/chat/widgets/create_sheets/create_sheet_view_model.h"

#include <QFile>
#include <QPointer>

#include "core/services/upload_service.h"
#include "core/services/upload_service_provider.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/widgets/create_sheets/created_chat_selection.h"
#include "shared/utils/picked_image_scaler.h"
#include "shared/widgets/avatar_crop_page.h"

namespace lanmere {

CreateSheetViewModel::CreateSheetViewModel(bool isPublic, QObject *parent) : ViewModel(parent), m_isPublic(isPublic) {}

CreateSheetViewModel::~CreateSheetViewModel() = default;

void CreateSheetViewModel::attach(ProviderContainer &container)
{
    m_container = &container;
    m_chatList = container.read(chatListProvider);
    m_upload = container.read(uploadServiceProvider);
}

void CreateSheetViewModel::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT changed();
}

void CreateSheetViewModel::setPublic(bool isPublic)
{
    if (isPublic == m_isPublic)
        return;
    m_isPublic = isPublic;
    Q_EMIT changed();
}

void CreateSheetViewModel::setAvatarPath(const QString &path)
{
    // An empty path is ignored, so a chosen avatar can be replaced but not cleared here.
    if (path.isEmpty() || path == m_avatarPath)
        return;
    m_avatarPath = path;
    Q_EMIT changed();
}

QString CreateSheetViewModel::avatarUrl() const
{
    return m_avatarPath.isEmpty() ? QString() : QUrl::fromLocalFile(m_avatarPath).toString();
}

void CreateSheetViewModel::pickAvatar(const QUrl &file)
{
    // Scaling and cropping work on a file path, so a url of another kind is dropped.
    if (!file.isLocalFile() || file.toLocalFile().isEmpty() || m_closed || !m_container)
        return;
    cropPicked(file.toLocalFile());
}

QCoro::Task<> CreateSheetViewModel::cropPicked(QString path)
{
    QPointer<CreateSheetViewModel> self(this);
    // Container and title are taken before the first await, while the object surely exists.
    ProviderContainer *container = m_container;
    const QString title = trId(cropTitleKey());
    QCoro::Task<std::optional<QByteArray>> scaling = PickedImageScaler::scale(path);
    std::optional<QByteArray> bytes = co_await std::move(scaling);
    if (!self || m_closed || !bytes)
        co_return;
    QCoro::Task<std::optional<QString>> crop = showAvatarCropDialog(*container, std::move(path), title, std::move(bytes));
    const std::optional<QString> cropped = co_await std::move(crop);
    // Tested before the closed check, since without a cropped file there is nothing to remove.
    if (!cropped)
        co_return;
    if (!self || m_closed) {
        // Written for a sheet that is gone: nobody's file.
        QFile::remove(*cropped);
        co_return;
    }
    setAvatarPath(*cropped);
}

bool CreateSheetViewModel::canCreate() const
{
    return !m_name.trimmed().isEmpty();
}

void CreateSheetViewModel::create()
{
    // busy() keeps a second press from starting another creation while one is running.
    if (!canCreate() || busy() || m_closed || !m_chatList)
        return;
    run();
}

void CreateSheetViewModel::sheetClosed()
{
    // Nothing resets this; coroutines still under way see it after their next await and stop.
    m_closed = true;
}

QCoro::Task<> CreateSheetViewModel::run()
{
    QPointer<CreateSheetViewModel> self(this);
    setError(QString());
    setBusy(true);
    std::optional<QString> avatarUrl;
    if (!m_avatarPath.isEmpty()) {
        // A failed upload creates the chat without an avatar, silently.
        const std::shared_ptr<UploadService> upload = m_upload;
        PickedFile file{m_avatarPath, UploadService::baseName(m_avatarPath), std::nullopt};
        avatarUrl = co_await upload->uploadAvatar(std::move(file));
        // Closing during the upload means no chat is requested; closing during the request below
        // merely drops its result.
        if (!self || m_closed)
            co_return;
    }
    const ChatOperationResult result = co_await request(std::move(avatarUrl));
    if (!self || m_closed)
        co_return;
    // Cleared before the outcome is handled, so that create() works again after a failure.
    setBusy(false);
    if (!result.isSuccess()) {
        setError(trId(failedKey()) + QStringLiteral(": ") + result.errorDescription());
        co_return;
    }
    Q_EMIT finished();
    // A successful result may carry no chat; the sheet still finishes, but nothing is selected.
    if (result.chat && m_container)
        selectCreatedChat(*m_container, *result.chat, chatType());
}

} // namespace lanmere
