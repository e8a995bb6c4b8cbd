/*
 * Keeps the download state of one file bubble in step with the shared download service and acts on
 * its taps. The file and the container may arrive in either order: refresh() does nothing until
 * the service is there, and setContainer() calls it once more at the end. A tap starts the
 * download or opens the finished file, in the app's picture viewer or with the system's
 * application. Service signals name a message, and those for other messages are ignored.
 */
#include "features/chat/widgets/message_bubble/file_bubble_controller.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

#include "core/platform/platform.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/services/message_file_downloads.h"
#include "features/chat/widgets/message_bubble/bubble_kind_taps.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/utils/file_open_policy.h"
#include "shared/utils/share_sheet.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/utils/url_launcher.h"

namespace lanmere {

FileBubbleController::FileBubbleController(QObject *parent) : QObject(parent) {}

FileBubbleController::~FileBubbleController() = default;

// Called by the QML engine once the initial properties are set, so the file is usually known
// before the service is.
void FileBubbleController::componentComplete()
{
    if (ProviderContainer *container = requireContainer(this, "FileBubbleController"))
        setContainer(*container);
}

void FileBubbleController::setContainer(ProviderContainer &container)
{
    // Only the first container counts; a second pass would connect the signals twice and show each
    // failure twice. The pointer is kept, so the container must outlive its use here.
    if (m_container)
        return;
    m_container = &container;
    m_downloads = container.read(messageFileDownloadsProvider);
    // The id is compared when the signal arrives, so the connection stays right after setFile()
    // changes the file.
    connect(m_downloads.get(), &MessageFileDownloads::changed, this, [this](const QString &messageId) {
        if (messageId == m_file.messageId)
            refresh();
    });
    connect(m_downloads.get(), &MessageFileDownloads::failed, this,
            [this](const QString &messageId, const QString &error) {
                if (messageId == m_file.messageId)
                    m_container->read(appSnackBarProvider)->plainFailure(QStringLiteral("下载失败: "), error);
            });
    // Catches up with a download that began before the signals were connected.
    refresh();
}

void FileBubbleController::setFile(const FileBubble &file)
{
    if (m_file == file)
        return;
    // Compared before m_file is overwritten. The id and the local path are the only fields
    // refresh() reads, so a change of title or size alone needs no new status.
    const bool sameStatus = m_file.messageId == file.messageId && m_file.localPath == file.localPath;
    m_file = file;
    Q_EMIT fileChanged();
    if (!sameStatus)
        refresh();
}

QString FileBubbleController::percentText() const
{
    // The bare state numbers here and in tap() must match MessageFileDownloads::State, which
    // refresh() stores as an int.
    if (m_state != 1)
        return QString();
    // Cut off, not rounded: 0.999 shows as 99%, so 100% appears only at full progress.
    return QString::number(int(m_progress * 100)) + u'%';
}

void FileBubbleController::refresh()
{
    if (!m_downloads)
        return;
    // A local file wins over the service's status, so the bubble counts as downloaded at once.
    if (!m_file.localPath.isEmpty()) {
        m_state = int(MessageFileDownloads::State::Downloaded);
        m_progress = 1;
        m_localPath = m_file.localPath;
        Q_EMIT statusChanged();
        return;
    }
    const MessageFileDownloads::Status status = m_downloads->status(m_file.messageId);
    m_state = int(status.state);
    m_progress = status.progress;
    m_localPath = status.path;
    // Emitted after all three fields are set, so a reader never sees a new state with an old path.
    Q_EMIT statusChanged();
}

void FileBubbleController::tap()
{
    if (!m_downloads)
        return;
    if (m_state == 2)
        open();
    else
        m_downloads->start(m_file);
}

void FileBubbleController::open()
{
    if (m_localPath.isEmpty())
        return;
    // The message's file name decides, not the path on disk.
    if (FileBubble::opensInViewer(m_file.fileName)) {
        const QString title = m_file.fileName.isEmpty() ? QStringLiteral("image") : m_file.fileName;
        QVariantMap inputs{{QStringLiteral("filePath"), m_localPath}, {QStringLiteral("title"), title}};
        startDetached(m_container->read(appRouterProvider)
                          ->pushPage(QStringLiteral("LocalImagePreviewPage"), std::move(inputs),
                                     PageKind::SeeThroughFade, {},
                                     SeeThrough{BubbleKindTaps::kViewerDim, false, Qt::BottomEdge}));
        return;
    }
    // A file removed since its download opens nothing.
    if (QFileInfo(m_localPath).isFile())
        startDetached(openWithSystem(m_localPath));
}

// The path is taken by value: the coroutine keeps its own copy while m_localPath may change during
// the wait.
QCoro::Task<> FileBubbleController::openWithSystem(QString path)
{
    // The bubble can be destroyed while the open is pending, so after the wait members are reached
    // only through this pointer.
    QPointer<FileBubbleController> self(this);
    QCoro::Task<file_open_policy::Outcome> opening =
        file_open_policy::open(m_container->read(appDialogsProvider), Platform::urlLauncher(), path);
    const file_open_policy::Outcome outcome = co_await std::move(opening);
    // Any outcome but a failure ends quietly.
    if (!self || outcome != file_open_policy::Outcome::Failed)
        co_return;
    // The bar says why; the sheet still offers the file's other ways out.
    self->m_container->read(appSnackBarProvider)
        ->plainFailure(QStringLiteral("无法打开文件: "), file_open_policy::failureReason());
    Q_EMIT self->optionsRequested();
}

void FileBubbleController::copyPath()
{
    // The copy works without a container; only the notice needs one.
    QGuiApplication::clipboard()->setText(m_localPath);
    if (m_container)
        m_container->read(appSnackBarProvider)->plain(QStringLiteral("路径已复制"), AppSnackBar::kCopiedShownFor);
}

void FileBubbleController::share()
{
    // There is no path until a download or a local file has given one.
    if (!m_localPath.isEmpty())
        ShareSheet().shareFile(m_localPath);
}

} // namespace lanmere
