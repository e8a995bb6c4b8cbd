#pragma once

#include <QFile>

#include "core/platform/location_source.h"
#include "core/router/app_router.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/utils/video_thumbnailer.h"
#include "features/chat/pages/chat_composer_fixture.h"
#include "features/chat/services/attachment_picker.h"
#include "features/chat/services/camera_capture.h"

namespace lanmere::testing {

// Picks answered from the test's lists.
class FakeAttachmentPicker final : public AttachmentPicker
{
public:
    // Copies: a member handed to co_return would be moved out.
    QCoro::Task<QStringList> pickMedia() override { co_return QStringList(media); }
    QCoro::Task<QStringList> pickFiles() override { co_return QStringList(files); }

    QStringList media;
    QStringList files;
};

class CountingCamera final : public CameraCapture
{
public:
    QCoro::Task<std::optional<QString>> takePhoto() override
    {
        ++photos;
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> recordVideo() override
    {
        ++videos;
        co_return std::nullopt;
    }

    int photos = 0;
    int videos = 0;
};

// A location source scripted by the test; it counts what it was asked to open.
class FakeLocationSource final : public LocationSource
{
public:
    bool isServiceEnabled() override { return serviceOn; }
    Permission checkPermission() override { return permission; }
    QCoro::Task<Permission> requestPermission() override
    {
        ++permissionRequests;
        co_return Permission(answer);
    }
    QCoro::Task<Fix> currentPosition() override { co_return Fix(fix); }
    void openLocationSettings() override { ++locationSettingsOpened; }
    void openAppSettings() override { ++appSettingsOpened; }

    bool serviceOn = true;
    Permission permission = Permission::granted;
    Permission answer = Permission::granted;
    Fix fix{Position{31.2304, 121.4737}, {}};
    int permissionRequests = 0;
    int locationSettingsOpened = 0;
    int appSettingsOpened = 0;
};

// Answers at once with no still. The platform's would decode these tests' fake videos with a
// real player, whose answer can come after the test that sent them has ended: the send then
// goes on and fails into the next test's message store.
class NoStillThumbnailer final : public VideoThumbnailer
{
public:
    QCoro::Task<std::optional<QString>> thumbnail(QString, QString, int) override { co_return std::nullopt; }

    // A send outlives its fixture, so the thumbnailer it holds must outlive every fixture.
    static NoStillThumbnailer &instance()
    {
        static NoStillThumbnailer thumbnailer;
        return thumbnailer;
    }
};

inline const QString kAppSettingsPath = QStringLiteral("/api/v1/app/settings");

// The composer fixture with fake pickers, camera and location, and limits of 10 MiB for
// pictures, 1 MiB for videos and 1 MiB for files.
struct ChatAttachmentsFixture : ChatComposerFixture
{
    ChatAttachmentsFixture()
    {
        container.overrideWith(attachmentPickerProvider, [this](ProviderContainer &) { return picker; });
        container.overrideWith(cameraCaptureProvider, [this](ProviderContainer &) { return camera; });
        container.overrideWith(locationSourceProvider, [this](ProviderContainer &) { return location; });
        api.backend.setRoute("GET", kAppSettingsPath,
                             FakeReply::envelope(0, "ok", boost::json::object{{"max_image_size", 10},
                                                                              {"max_video_size", 1},
                                                                              {"max_file_size", 1}}));
        await(container.read(systemSettingsServiceProvider)->getSettings(true));
        container.read(messageListProvider(QStringLiteral("c1")))->setVideoThumbnailer(NoStillThumbnailer::instance());
    }

    // A file of exactly `bytes` bytes (sparse: big sizes cost nothing).
    QString sized(const QString &name, qint64 bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
            qFatal("cannot write the file");
        return path;
    }
    QString garbage(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("not a picture") < 0)
            qFatal("cannot write the file");
        return path;
    }

    ChatAttachments &attachments() { return *page->attachments(); }
    QList<MessageItem> items() { return container.read(messageListProvider(QStringLiteral("c1")))->state(); }
    QString preview() { return chat(QStringLiteral("c1")).lastMessage.value_or(QString()); }
    // The properties of every open dialog, oldest first.
    QList<QVariantMap> dialogProperties() const
    {
        QList<QVariantMap> all;
        for (const AppDialogEntry &entry : dialogs->state())
            all.append(entry.properties);
        return all;
    }

    std::shared_ptr<FakeAttachmentPicker> picker = std::make_shared<FakeAttachmentPicker>();
    std::shared_ptr<CountingCamera> camera = std::make_shared<CountingCamera>();
    std::shared_ptr<FakeLocationSource> location = std::make_shared<FakeLocationSource>();
};

} // namespace lanmere::testing
