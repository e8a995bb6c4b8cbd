#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/ui/view_model.h"

namespace lanmere {

class VideoPlayer;

// A video a conversation shared, as its profile's simple viewer plays it: the player opens the
// address at once and plays once ready; until then (and for good when it cannot be prepared)
// a ring shows. The controls show at first and a click toggles them; the slider seeks as it
// moves. Times read "m:ss", minutes never rolling over into hours.
class ProfileVideoPlayerViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool initialized READ initialized NOTIFY stateChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(bool showControls READ showControls NOTIFY stateChanged)
    Q_PROPERTY(double seekMaximum READ seekMaximum NOTIFY stateChanged)
    Q_PROPERTY(double seekValue READ seekValue NOTIFY stateChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY stateChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY stateChanged)
    // Width ÷ height of the picture; 1 until the player knows it.
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY stateChanged)
    // Whether the view is to give the player a video surface.
    Q_PROPERTY(bool wantsSurface READ wantsSurface NOTIFY stateChanged)
public:
    explicit ProfileVideoPlayerViewModel(QObject *parent = nullptr);
    ~ProfileVideoPlayerViewModel() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool initialized() const { return m_initialized; }
    bool playing() const;
    bool showControls() const { return m_showControls; }
    // The duration in milliseconds, never below 1.
    double seekMaximum() const;
    double seekValue() const;
    QString positionText() const;
    QString durationText() const;
    double aspectRatio() const;
    bool wantsSurface() const;

    // The view's video surface (a QML VideoOutput).
    Q_INVOKABLE void setSurface(QObject *videoOutput);
    Q_INVOKABLE void toggleControls();
    // Pauses a playing video, else plays it; nothing before it is ready.
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void seek(double positionMs);

Q_SIGNALS:
    void urlChanged();
    void stateChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;
    void onClosing() override;

private:
    void onReady();
    void release();

    QString m_url;
    std::unique_ptr<VideoPlayer> m_player;
    bool m_initialized = false;
    bool m_showControls = true;
};

} // namespace lanmere
