/*
 * Drives the publish page from picking media to posting, with the photo library, camera and
 * thumbnailer replaced by fakes that the test scripts. The constructor overrides the providers and
 * sets the routes, and load() then finds the view model. From there pick() asks the model for
 * media, checks that a picker was pushed and pops it with the chosen paths. Tests keep the fakes
 * by their concrete types, so they can set them up and read what was recorded.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QSet>
#include <QTemporaryDir>
#include <QCoroFuture>
#include <QTest>

#include <boost/json/object.hpp>

#include <memory>

#include "core/utils/video_thumbnailer.h"
#include "features/chat/services/camera_capture.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/moments/moment_pages_screen.h"
#include "features/moments/pages/moments_page/moment_publish/moment_publish_view_model.h"
#include "support/fake_photo_library.h"

namespace lanmere::testing {

inline const QString kPublishPath = QStringLiteral("/api/v1/moment/publish");
inline const QString kImageUploadPath = QStringLiteral("/api/v1/upload/image");
inline const QString kVideoUploadPath = QStringLiteral("/api/v1/upload/video");

// A camera whose photo is the file the test names (none: the capture was abandoned).
class FakeCamera final : public CameraCapture
{
public:
    std::optional<QString> photo;
    int taken = 0;
    int quality = 0;
    QSize maxSize;

    QCoro::Task<std::optional<QString>> takePhoto() override
    {
        // Counts calls to both overloads, since the one with limits ends here too.
        ++taken;
        std::optional<QString> taking = photo; // a copy: the camera keeps its own
        co_return taking;
    }
    QCoro::Task<std::optional<QString>> takePhoto(int asked, QSize largest) override
    {
        // Keeps the limits of the latest call only, then leaves the photo and the count to the
        // plain overload.
        quality = asked;
        maxSize = largest;
        return takePhoto();
    }
    QCoro::Task<std::optional<QString>> recordVideo() override { co_return std::nullopt; }
};

// A thumbnailer that writes a small JPEG for every video but those it cannot read; a video
// it holds gets its thumbnail only once released.
class GatedThumbnailer final : public VideoThumbnailer
{
public:
    QSet<QString> unreadable;
    // Each width asked for, in call order, including calls for held or unreadable videos.
    QList<int> widths;

    void hold(const QString &videoPath)
    {
        // The promise is shared so that a waiting thumbnail() can keep it alive after release()
        // has taken it out of the map. Call this before the thumbnail is asked for; a call already
        // past the gate is not stopped. Holding the same path again replaces the gate, so release
        // the first one before.
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        m_gates.insert(videoPath, gate);
    }
    void release(const QString &videoPath)
    {
        // take() removes the gate, so later calls for this video go straight through. A path that
        // is not held gives a null pointer and nothing happens.
        if (const std::shared_ptr<QPromise<void>> gate = m_gates.take(videoPath))
            gate->finish();
    }

    QCoro::Task<std::optional<QString>> thumbnail(QString videoPath, QString folder, int maxWidth) override
    {
        widths.append(maxWidth);
        if (const std::shared_ptr<QPromise<void>> gate = m_gates.value(videoPath)) {
            QFuture<void> opened = gate->future();
            co_await opened;
        }
        // Checked after the gate, so a test can still mark a video unreadable while it is held.
        if (unreadable.contains(videoPath))
            co_return std::nullopt;
        // Only the last suffix is dropped: "a.b.mov" becomes "a.b.jpg". Videos with the same base
        // name and folder share one output file.
        const QString path = QDir(folder).filePath(QFileInfo(videoPath).completeBaseName() + QStringLiteral(".jpg"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            co_return std::nullopt;
        out.write(pngBytes(QColor(0x10B981), QSize(32, 18)));
        co_return path;
    }

private:
    // Keyed by video path; an entry lasts from hold() to release().
    QHash<QString, std::shared_ptr<QPromise<void>>> m_gates;
};

// The publish page signed in as "Ada", with a scripted photo library, camera and thumbnailer,
// picked files in a folder of the test's own, and uploads that answer "/uploads/<n>".
struct PublishScreen : MomentPagesScreen
{
    std::shared_ptr<FakePhotoLibrary> library = std::make_shared<FakePhotoLibrary>();
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::shared_ptr<GatedThumbnailer> thumbnailer = std::make_shared<GatedThumbnailer>();
    QTemporaryDir files;
    // Hides the base's model, which this page does not fill.
    MomentPublishViewModel *model = nullptr;

    explicit PublishScreen(bool withFakes = true)
    {
        if (withFakes) {
            // The casts give the interface type while sharing the same object, so what the page
            // does shows up in the test's own fake. Without fakes the container keeps its usual
            // providers.
            screen.container.overrideWithValue(photoLibraryProvider, std::static_pointer_cast<PhotoLibrary>(library));
            screen.container.overrideWithValue(cameraCaptureProvider, std::static_pointer_cast<CameraCapture>(camera));
            screen.container.overrideWithValue(videoThumbnailerProvider,
                                               std::static_pointer_cast<VideoThumbnailer>(thumbnailer));
        }
        answerSettings(true, false);
        answerUploads();
        screen.backend.setRoute("POST", kPublishPath, FakeReply::envelope(0, "ok", boost::json::object{{"status", 1}}));
    }

    void answerSettings(bool posting, bool review)
    {
        screen.backend.setRoute("GET", kSettingsPath,
                                FakeReply::envelope(0, "ok", boost::json::object{{"enable_moment_post", posting},
                                                                                 {"moment_post_review_enabled", review}}));
    }

    void answerUploads()
    {
        // Both routes share one counter: an image and then a video get "/uploads/1" and
        // "/uploads/2". It is held by a shared pointer because the answer is copied into two
        // routes and outlives this call. Calling again starts the numbers over.
        auto counter = std::make_shared<int>(0);
        const auto answer = [counter](const RecordedRequest &) {
            return FakeReply::envelope(0, "ok", boost::json::object{{"url", "/uploads/" + std::to_string(++*counter)}});
        };
        screen.backend.setRoute("POST", kImageUploadPath, answer);
        screen.backend.setRoute("POST", kVideoUploadPath, answer);
    }

    // Hides the base's load(), which would bring up the moments page instead.
    bool load(bool isDesktop = true, bool isDark = false)
    {
        if (!loadPage("MomentPublishPage",
                      {{QStringLiteral("isDark"), isDark}, {QStringLiteral("isDesktop"), isDesktop}}))
            return false;
        model = screen.find<MomentPublishViewModel>(QStringLiteral("momentPublishViewModel"));
        return model != nullptr;
    }

    // The page in the desktop shell's right panel, which closing empties.
    bool loadInPanel()
    {
        // Set before loading, so the page starts with the panel already showing it.
        screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::momentPublish));
        return load(true);
    }

    // A picked file of the test's folder.
    QString file(const QString &name)
    {
        // The content is the same small PNG whatever the name, even for a video name. Using a name
        // twice overwrites the file and gives the same path.
        const QString path = files.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(pngBytes(QColor(0xF59E0B), QSize(40, 30)));
        return path;
    }
    QStringList images(int count, const QString &prefix = QStringLiteral("img"))
    {
        QStringList paths;
        // images(2) gives img0.png and img1.png; use another prefix when a second batch must be
        // different files.
        for (int i = 0; i < count; ++i)
            paths.append(file(QStringLiteral("%1%2.png").arg(prefix).arg(i)));
        return paths;
    }

    // The picker the page pushed, answered as the user left it.
    QVariantMap pickerInputs() { return topPage().route.inputs; }
    bool pickerShown() { return topPage().route.page == QStringLiteral("MediaPickerPage"); }
    void answerPicker(const QVariant &result)
    {
        // Pops whatever page is on top, so the picker must be there. Settling lets the page that
        // waits for the result take it in.
        router()->pop(result);
        screen.settle();
    }
    bool pick(const QStringList &paths, bool video = false)
    {
        if (video)
            model->pickVideo();
        else
            model->pickImages();
        screen.settle();
        // With no picker on top the router is left alone, so a test can check that picking was
        // refused.
        if (!pickerShown())
            return false;
        answerPicker(paths);
        return true;
    }

    // False for a missing item as well as for one that is disabled, itself or through a parent.
    bool enabled(const QString &objectName) { return screen.find(objectName) && screen.find(objectName)->isEnabled(); }
    QString text(const QString &objectName)
    {
        QQuickItem *item = screen.find(objectName);
        // The marker tells a missing item from one whose text is empty.
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
};

} // namespace lanmere::testing
