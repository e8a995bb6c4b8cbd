/*
 * Connects the crop view to the one open request of AvatarCropDialogs. onRequestChanged() brings
 * the view, `busy` and `error` in line with the request and runs on every state change and
 * whenever the view is replaced. save() starts a coroutine that writes the file in the background;
 * m_shownId tells it afterwards whether its request is still the one on screen.
 */
#include "shared/widgets/avatar_crop_host.h"

#include <QFile>

#include "core/state/provider_container.h"
#include "shared/widgets/avatar_crop_io.h"

namespace lanmere {

AvatarCropHost::AvatarCropHost(QObject *parent) : ViewModel(parent) {}

AvatarCropHost::~AvatarCropHost()
{
    if (m_service) {
        // Done before removeHost(), so that a state change it causes cannot reach a host being
        // destroyed.
        disconnect(m_service.get(), nullptr, this, nullptr);
        m_service->removeHost();
    }
}

void AvatarCropHost::attach(ProviderContainer &container)
{
    m_service = container.read(avatarCropDialogsProvider);
    m_service->addHost();
    connect(m_service.get(), &NotifierBase::stateChanged, this, &AvatarCropHost::onRequestChanged);
    // Picks up a request that was open before this host connected.
    onRequestChanged();
}

bool AvatarCropHost::active() const
{
    return m_service && m_service->state().has_value();
}

QString AvatarCropHost::title() const
{
    return active() ? m_service->state()->title : QString();
}

void AvatarCropHost::setView(AvatarCropView *view)
{
    if (view == m_view)
        return;
    m_view = view;
    onRequestChanged();
}

void AvatarCropHost::onRequestChanged()
{
    // 0 stands for no request. Busy and error belong to one request, so they are reset only when
    // the id changes; a new view for the same request leaves a running save marked as busy.
    const int id = active() ? m_service->state()->id : 0;
    if (id != m_shownId) {
        m_shownId = id;
        setBusy(false);
        setError(QString());
    }
    if (m_view)
        m_view->setImage(active() ? m_service->state()->image : QImage());
    Q_EMIT changed();
}

void AvatarCropHost::cancel()
{
    if (active())
        m_service->finish(m_service->state()->id, std::nullopt);
}

void AvatarCropHost::save()
{
    // The busy check makes a second press during a save do nothing.
    if (!active() || busy() || !m_view || !m_view->isReady())
        return;
    setBusy(true);
    setError(QString());
    saveCrop(m_service->state()->id, m_view->cropped(), m_service->saveFolder());
}

QCoro::Task<> AvatarCropHost::saveCrop(int id, QImage image, QString folder)
{
    // The host may be destroyed during the await, so it is watched through a QPointer, and the
    // service is held by the coroutine itself.
    QPointer<AvatarCropHost> self(this);
    const std::shared_ptr<AvatarCropDialogs> service = m_service;
    QCoro::Task<AvatarCropIo::Saved> saving = AvatarCropIo::saveCroppedFile(std::move(image), std::move(folder));
    const AvatarCropIo::Saved saved = co_await std::move(saving);
    // A crop cancelled meanwhile, or a host gone, ends nothing more; the file written for it
    // is nobody's.
    if (!self || m_shownId != id) {
        if (saved.path)
            QFile::remove(*saved.path);
        co_return;
    }
    if (saved.path) {
        // Busy is not cleared here; onRequestChanged() does that once the shown id changes.
        service->finish(id, saved.path);
        co_return;
    }
    setBusy(false);
    setError(QStringLiteral("裁剪失败: ") + saved.error);
}

} // namespace lanmere
