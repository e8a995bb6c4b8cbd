#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class VideoPlayer;
struct MediaPlayers;

// The full-screen player of a message video: it loads the video (at most 30 s, else the retry
// prompt, which starts over with a fresh player), plays it once ready, and offers the controls
// a click shows and hides, a seek bar that seeks once on release, and saving the video into the
// Movies folder once per page.
class VideoPlayerViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString videoUrl READ videoUrl WRITE setVideoUrl NOTIFY inputsChanged)
    Q_PROPERTY(bool isLocal READ isLocal WRITE setIsLocal NOTIFY inputsChanged)
    Q_PROPERTY(QString thumbnailUrl READ thumbnailUrl WRITE setThumbnailUrl NOTIFY inputsChanged)
    Q_PROPERTY(QUrl coverSource READ coverSource NOTIFY inputsChanged)
    Q_PROPERTY(bool initialized READ initialized NOTIFY stateChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(bool showControls READ showControls NOTIFY stateChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY stateChanged)
    Q_PROPERTY(double seekMaximum READ seekMaximum NOTIFY stateChanged)
    Q_PROPERTY(double seekValue READ seekValue NOTIFY stateChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY stateChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY stateChanged)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(bool saved READ saved NOTIFY stateChanged)
    // Whether the view is to give the player a video surface.
    Q_PROPERTY(bool wantsSurface READ wantsSurface NOTIFY stateChanged)
public:
    static constexpr Scheduler::Duration kLoadLimit{30000};
    static constexpr Scheduler::Duration kPlayDelay{100};
    static constexpr double kCloseSwipeSpeed = 300;
    static constexpr Scheduler::Duration kBarTime{2000};
    static constexpr double kBarRadius = 10;

    explicit VideoPlayerViewModel(QObject *parent = nullptr);
    ~VideoPlayerViewModel() override;

    QString videoUrl() const { return m_videoUrl; }
    void setVideoUrl(const QString &url);
    bool isLocal() const { return m_isLocal; }
    void setIsLocal(bool isLocal);
    QString thumbnailUrl() const { return m_thumbnailUrl; }
    void setThumbnailUrl(const QString &url);
    // The thumbnail as the cover loads it: a web address, or an absolute file; empty for none.
    QUrl coverSource() const;

    bool initialized() const { return m_initialized; }
    bool playing() const { return m_playing; }
    bool buffering() const { return m_buffering; }
    bool hasError() const { return m_hasError; }
    bool showControls() const { return m_showControls; }
    bool dragging() const { return m_dragging; }
    double seekMaximum() const { return m_durationMs > 0 ? m_durationMs : 1; }
    double seekValue() const;
    QString positionText() const { return formatDuration(qint64(m_positionMs)); }
    QString durationText() const { return formatDuration(qint64(m_durationMs)); }
    double aspectRatio() const;
    bool saving() const { return m_saving; }
    bool saved() const { return m_saved; }
    bool wantsSurface() const;

    // "mm:ss" under an hour, else "hh:mm:ss", every field two digits.
    static QString formatDuration(qint64 ms);
    static QString moviesFolder();

    // The view's video surface (a QML VideoOutput), for this player and the next ones.
    Q_INVOKABLE void setSurface(QObject *videoOutput);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggleControls();
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void beginSeek();
    Q_INVOKABLE void moveSeek(double value);
    Q_INVOKABLE void endSeek(double value);
    Q_INVOKABLE void save();
    // A horizontal drag ended at this speed (px/s, rightward positive).
    Q_INVOKABLE void swipeEnded(double velocity);

Q_SIGNALS:
    void inputsChanged();
    void stateChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;
    void onClosing() override;

private:
    void initializeVideo();
    void releasePlayer();
    void onReady();
    void onFailed();
    void sync();
    void showBar(const QString &text, quint32 colour);

    QString m_videoUrl;
    bool m_isLocal = false;
    QString m_thumbnailUrl;
    std::shared_ptr<MediaPlayers> m_players;
    std::unique_ptr<VideoPlayer> m_player;
    QPointer<QObject> m_surface;
    std::unique_ptr<SingleTimer> m_loadLimit;
    std::unique_ptr<SingleTimer> m_playDelay;
    bool m_initialized = false;
    bool m_playing = false;
    bool m_buffering = false;
    bool m_hasError = false;
    bool m_showControls = true;
    bool m_dragging = false;
    double m_positionMs = 0;
    double m_durationMs = 0;
    bool m_saving = false;
    bool m_saved = false;
    bool m_closed = false;
};

} // namespace lanmere
