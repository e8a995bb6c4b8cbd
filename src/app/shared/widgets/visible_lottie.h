#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// When an emoji animation plays: still until it has loaded and at least a tenth of it shows,
// looping while it shows, frozen on its frame once it scrolls away, so long lists of
// reactions and stickers only animate what is on screen.
class VisibleLottieState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString visibilityKey READ visibilityKey CONSTANT)
    Q_PROPERTY(QString asset READ asset WRITE setAsset NOTIFY assetChanged)
    Q_PROPERTY(QUrl file READ file WRITE setFile NOTIFY assetChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY assetChanged)
    Q_PROPERTY(bool hasSource READ hasSource NOTIFY assetChanged)
    Q_PROPERTY(qreal visibleFraction READ visibleFraction WRITE setVisibleFraction NOTIFY visibleFractionChanged)
    Q_PROPERTY(bool loaded READ isLoaded WRITE setLoaded NOTIFY loadedChanged)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY isVisibleChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
public:
    static constexpr qreal kVisibleThreshold = 0.1;

    explicit VisibleLottieState(QObject *parent = nullptr);

    // "visible_lottie_" and the number of animations made so far in the process.
    QString visibilityKey() const { return m_visibilityKey; }
    // An asset path of the animated emoji table; the source is its place among the resources.
    // Only an animation file there becomes the source (anything else is logged once, with its
    // path, and leaves the last one in place while hasSource is false): the player reads any
    // source it is given, and an empty one after a real one as the page it sits in.
    QString asset() const { return m_asset; }
    void setAsset(const QString &asset);
    // Without an asset: an animation file the client fetched and checked itself (a local
    // ".json" file), as kept by the sticker animations.
    QUrl file() const { return m_file; }
    void setFile(const QUrl &file);
    QUrl source() const { return m_source; }
    bool hasSource() const { return m_hasSource; }
    // The player could not read the source: logged once per source.
    Q_INVOKABLE void reportUnreadable() const;
    qreal visibleFraction() const { return m_visibleFraction; }
    void setVisibleFraction(qreal fraction);
    bool isLoaded() const { return m_isLoaded; }
    void setLoaded(bool loaded);
    bool isVisible() const { return m_isVisible; }
    bool isPlaying() const { return m_playing; }

    // Drive Qt 6.4's player (a LottieAnimation). Its gotoAndPlay and gotoAndStop take a frame
    // number or a marker's name, and its ahead-of-time QML compiler hands a number on as the
    // name: no marker has it, so nothing happens and the animation never moves. Here the frame
    // goes by its type.
    //
    // Playing starts on the last frame. The player draws from a cache its render thread fills
    // onward from a frame pointer; going to a frame moves the pointer but keeps the cached
    // frames at or after it, and while they fill the cache the thread renders again the frames
    // the item has just shown, never the one it waits for: the animation stops for good (as
    // going to the first frame just after loading or after a stop did). Going to the last
    // frame keeps at most that one. A loop wraps to the first frame next; a single play counts
    // the last frame as a loop of its own.
    Q_INVOKABLE void playFromLastFrame(QObject *player) const;
    // A still picture needs one paint only: the first frame.
    Q_INVOKABLE void showFirstFrame(QObject *player) const;

signals:
    void assetChanged();
    void visibleFractionChanged();
    void loadedChanged();
    void isVisibleChanged();
    void playingChanged();

private:
    void setPlaying(bool playing);
    void resolveSource();

    QString m_visibilityKey;
    QString m_asset;
    QUrl m_file;
    QUrl m_source;
    bool m_hasSource = false;
    qreal m_visibleFraction = 0;
    bool m_isVisible = false;
    bool m_isLoaded = false;
    bool m_playing = false;
};

} // namespace lanmere
