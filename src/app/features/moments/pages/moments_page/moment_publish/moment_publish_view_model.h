#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/moments/pages/moments_page/moment_detail/emoji_edit.h"
#include "features/moments/pages/moments_page/moment_detail/visibility_option.h"
#include "features/moments/providers/moment_notifier.h"
#include "features/moments/providers/moment_publish_run.h"

namespace lanmere {

// One hot topic of the topic sheet: "#" and its name, "🔥" when hot, its post count when
// there is one; `selected` when the draft already has it.
struct HotTopicChip
{
    Q_GADGET
    QML_VALUE_TYPE(hotTopicChip)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool selected MEMBER selected)

public:
    QString name;
    QString label;
    bool selected = false;

    friend bool operator==(const HotTopicChip &, const HotTopicChip &) = default;
};

// The moment publish page: the draft (text, images or one video, topics, visibility), the
// toolbar's rules, the sheets' choices, the media from the picker or the camera, the review
// notice, and the publishing run with its feedback. Photo library, camera and thumbnailer come
// from the container; where the platform has none the page says "此功能暂未开放".
class MomentPublishViewModel : public lanmere::ViewModel, public MomentDraft
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDark READ isDark WRITE setIsDark NOTIFY inputsChanged)
    Q_PROPERTY(bool isDesktop READ isDesktop WRITE setIsDesktop NOTIFY inputsChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool canPublish READ canPublish NOTIFY changed)
    Q_PROPERTY(bool publishEnabled READ publishEnabled NOTIFY changed)
    Q_PROPERTY(bool isPublishing READ isPublishing NOTIFY changed)
    Q_PROPERTY(bool isUploading READ isUploading NOTIFY changed)
    Q_PROPERTY(QString uploadStatus READ uploadStatus NOTIFY changed)
    Q_PROPERTY(bool showEmojiPanel READ showEmojiPanel NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY userChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY userChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY userChanged)
    Q_PROPERTY(lanmere::VisibilityOption visibility READ visibility NOTIFY changed)
    // "" until the settings loaded, else "review" or "direct".
    Q_PROPERTY(QString reviewNotice READ reviewNotice NOTIFY changed)
    Q_PROPERTY(QString reviewNoticeText READ reviewNoticeText NOTIFY changed)
    Q_PROPERTY(QList<QUrl> images READ images NOTIFY changed)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY changed)
    Q_PROPERTY(QUrl videoThumbnail READ videoThumbnailUrl NOTIFY changed)
    Q_PROPERTY(bool hasVideoThumbnail READ hasVideoThumbnail NOTIFY changed)
    Q_PROPERTY(QStringList topics READ topics NOTIFY changed)
    Q_PROPERTY(QList<lanmere::HotTopicChip> hotTopics READ hotTopics NOTIFY changed)
    Q_PROPERTY(QString albumLabel READ albumLabel NOTIFY changed)
    Q_PROPERTY(bool albumDisabled READ albumDisabled NOTIFY changed)
    Q_PROPERTY(bool cameraDisabled READ cameraDisabled NOTIFY changed)
    Q_PROPERTY(QString videoLabel READ videoLabel NOTIFY changed)
    Q_PROPERTY(bool videoDisabled READ videoDisabled NOTIFY changed)
    Q_PROPERTY(QString mediaChip READ mediaChip NOTIFY changed)
    Q_PROPERTY(QString counter READ counter NOTIFY textChanged)
public:
    static const QString kUnavailable; // "此功能暂未开放"
    static constexpr int kMaxImages = 9;
    static constexpr int kThumbnailWidth = 512;
    static constexpr int kPhotoQuality = 85;
    static constexpr int kPhotoSide = 1920;

    explicit MomentPublishViewModel(QObject *parent = nullptr);
    ~MomentPublishViewModel() override;

    bool isDark() const { return m_isDark; }
    void setIsDark(bool isDark);
    bool isDesktop() const { return m_isDesktop; }
    void setIsDesktop(bool isDesktop);
    const QString &text() const { return m_text; }
    void setText(const QString &text);

    bool hasMedia() const { return !m_images.isEmpty() || m_video.has_value(); }
    // Any character counts, blanks too.
    bool canPublish() const { return !m_text.isEmpty() || hasMedia(); }
    bool publishEnabled() const { return canPublish() && !m_isPublishing; }
    bool isPublishing() const { return m_isPublishing; }
    bool isUploading() const { return m_isUploading; }
    QString uploadStatus() const;
    bool showEmojiPanel() const { return m_showEmojiPanel; }
    QString displayName() const;
    QString avatarUrl() const;
    QString userId() const;
    VisibilityOption visibility() const { return VisibilityOption::of(m_visibility); }
    QString reviewNotice() const;
    QString reviewNoticeText() const;
    QList<QUrl> images() const;
    const QStringList &imagePaths() const { return m_images; }
    bool hasVideo() const { return m_video.has_value(); }
    const std::optional<QString> &videoPath() const { return m_video; }
    QUrl videoThumbnailUrl() const;
    bool hasVideoThumbnail() const { return !m_videoThumbnail.isEmpty(); }
    const QByteArray &videoThumbnailBytes() const { return m_videoThumbnail; }
    QStringList topics() const { return m_topics; }
    QList<HotTopicChip> hotTopics() const;
    QString albumLabel() const;
    bool albumDisabled() const { return m_video.has_value(); }
    bool cameraDisabled() const { return m_video.has_value() || m_images.size() >= kMaxImages; }
    QString videoLabel() const;
    bool videoDisabled() const { return !m_images.isEmpty(); }
    // "" without media.
    QString mediaChip() const;
    // "" for an empty text; UTF-16 units.
    QString counter() const;

    // The size of each of `count` image tiles on a page this wide.
    Q_INVOKABLE static QSizeF imageTileSize(int count, qreal pageWidth);

    Q_INVOKABLE void toggleEmojiPanel();
    Q_INVOKABLE void fieldTapped();
    // A tap in the content area outside the field: the panel closes when open, else the field
    // takes the focus (as a click below a desktop text field does).
    Q_INVOKABLE void areaTapped();
    // A pick of the emoji panel, or "@", into the field (selection values negative when it
    // never had one).
    Q_INVOKABLE lanmere::FieldEdit emojiSelected(const QString &text, int selectionStart, int selectionEnd, int base,
                                                 const QString &code) const;
    Q_INVOKABLE lanmere::FieldEdit insertMention(const QString &text, int selectionStart, int selectionEnd, int base);

    Q_INVOKABLE void removeImage(int index);
    Q_INVOKABLE void removeVideo();
    Q_INVOKABLE void removeTopic(int index);
    // The sheets opening: a selection tick.
    Q_INVOKABLE void sheetOpening();
    // A typed topic; true when it was taken and the sheet closes.
    Q_INVOKABLE bool addCustomTopic(const QString &typed);
    Q_INVOKABLE void pickHotTopic(const QString &name);
    Q_INVOKABLE void chooseVisibility(int wire);

    Q_INVOKABLE void pickImages();
    Q_INVOKABLE void takePhoto();
    Q_INVOKABLE void pickVideo();
    Q_INVOKABLE void publish();
    // The desktop panel empties; a routed page leaves its route.
    Q_INVOKABLE void closePage();

    // MomentDraft
    QStringList draftImages() const override { return m_images; }
    std::optional<QString> draftVideo() const override { return m_video; }
    QByteArray draftVideoThumbnail() const override { return m_videoThumbnail; }
    QString draftText() const override { return m_text; }
    QStringList draftTopics() const override { return m_topics; }
    MomentVisibility draftVisibility() const override { return m_visibility; }
    void publishingStarted(bool uploading) override;
    void uploadStatusChanged(const QString &status) override;
    void uploadsEnded() override;

Q_SIGNALS:
    void inputsChanged();
    void textChanged();
    void changed();
    void userChanged();
    void releaseFocus();
    void focusRequested();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    enum class Pick { images, video };
    QCoro::Task<> pickFromLibrary(Pick pick);
    QCoro::Task<> capturePhoto();
    QCoro::Task<> makeVideoThumbnail(QString path);
    void finishRun(const MomentPublishOutcome &outcome);
    void showBar(const QString &text, quint32 colour = 0);
    void addTopic(const QString &name);

    bool m_isDark = false;
    bool m_isDesktop = false;
    QString m_text;
    MomentVisibility m_visibility = MomentVisibility::public_;
    QStringList m_topics;
    QStringList m_images;
    std::optional<QString> m_video;
    QByteArray m_videoThumbnail;
    QString m_videoThumbnailFile;
    bool m_isPublishing = false;
    bool m_runActive = false; // from the tap on, through the switch check
    bool m_isUploading = false;
    std::optional<QString> m_uploadStatus;
    bool m_showEmojiPanel = false;
    std::optional<bool> m_reviewEnabled;
    std::unique_ptr<QTemporaryDir> m_thumbnails;
    StateFeed<MomentNotifier> m_moments;
};

} // namespace lanmere
