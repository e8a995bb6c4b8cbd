#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "core/services/rtc/rtc_video_view.h"

namespace lanmere {

// Draws one RtcVideoView. Created, it reports a native id of its own to the view, so a
// view built before the room is entered starts on entering. With a media runtime the SDK
// renders into that id; here a stream started into it shows as a labelled placeholder.
// Without a view (no adapter, or this build's empty views) it draws nothing.
class RtcVideoSurface : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lanmere::RtcVideoView *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool streaming READ isStreaming NOTIFY streamingChanged)
    // The placeholder's look (Theme.call.videoPlaceholderFill / …Text).
    Q_PROPERTY(QColor fillColor MEMBER m_fillColor NOTIFY lookChanged)
    Q_PROPERTY(QColor textColor MEMBER m_textColor NOTIFY lookChanged)
public:
    explicit RtcVideoSurface(QQuickItem *parent = nullptr);

    RtcVideoView *view() const { return m_view; }
    void setView(RtcVideoView *view);
    bool isStreaming() const { return m_view && m_view->isStreaming(); }
    qint64 nativeId() const { return m_nativeId; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void viewChanged();
    void streamingChanged();
    void lookChanged();

protected:
    void componentComplete() override;

private:
    void reportCreated();

    QPointer<RtcVideoView> m_view;
    QMetaObject::Connection m_streaming;
    QColor m_fillColor;
    QColor m_textColor;
    qint64 m_nativeId = 0;
    bool m_complete = false;
};

} // namespace lanmere
