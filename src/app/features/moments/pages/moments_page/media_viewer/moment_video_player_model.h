#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/ui/view_model.h"

namespace lanmere {

class VideoPlayer;

// A video moment's inline player on the detail page: loading (the thumbnail under a spinner),
// then ready (a square view; the play button and the bottom bar with the seek slider while the
// controls show) or failed ("视频加载失败"). Only http(s) addresses play; it never starts by
// itself. Removed before the player is ready, it releases it and reports nothing.
class MomentVideoPlayerModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString videoUrl READ videoUrl WRITE setVideoUrl NOTIFY inputsChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY inputsChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(bool controlsShown READ controlsShown NOTIFY stateChanged)
    // The round button shows while the controls do, or while the video stands.
    Q_PROPERTY(bool playButtonShown READ playButtonShown NOTIFY stateChanged)
    Q_PROPERTY(double position READ position NOTIFY stateChanged)
    Q_PROPERTY(double duration READ duration NOTIFY stateChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY stateChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY stateChanged)
    // Whether the view is to give the player a video surface.
    Q_PROPERTY(bool wantsSurface READ wantsSurface NOTIFY stateChanged)
public:
    static const QString kFailedText; // "视频加载失败"

    explicit MomentVideoPlayerModel(QObject *parent = nullptr);
    ~MomentVideoPlayerModel() override;

    QString videoUrl() const { return m_videoUrl; }
    void setVideoUrl(const QString &url);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool ready() const { return m_ready; }
    bool failed() const { return m_failed; }
    bool playing() const { return m_playing; }
    bool controlsShown() const { return m_controlsShown; }
    bool playButtonShown() const { return m_controlsShown || !m_playing; }
    double position() const;
    double duration() const;
    QString positionText() const { return formatTime(qint64(position())); }
    QString durationText() const { return formatTime(qint64(duration())); }
    bool wantsSurface() const;

    // Whole minutes, ":", the seconds as two digits ("0:05", "12:34", "75:00").
    static QString formatTime(qint64 ms);

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void toggleControls();
    Q_INVOKABLE void seek(double ms);
    // The view's video surface (a VideoOutput).
    Q_INVOKABLE void setSurface(QObject *videoOutput);

Q_SIGNALS:
    void inputsChanged();
    void stateChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onClosing() override;

private:
    void initializePlayer();
    void fail();
    void follow();
    void releasePlayer();

    QString m_videoUrl;
    bool m_active = false;
    bool m_attached = false;
    bool m_ready = false;
    bool m_failed = false;
    bool m_playing = false;
    bool m_controlsShown = true;
    std::unique_ptr<VideoPlayer> m_player;
    QPointer<QObject> m_surface;
};

} // namespace lanmere
