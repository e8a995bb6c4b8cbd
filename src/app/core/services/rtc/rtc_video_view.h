#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace lanmere {

// A video view of a media room: the local camera or one remote user, drawn by an
// RtcVideoSurface. The surface gives the view its native id once it exists; the adapter
// starts the stream into that id when both the view and the room are there.
class RtcVideoView final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the media adapter")
    Q_PROPERTY(QString roomUserId READ roomUserId CONSTANT)
    Q_PROPERTY(bool isLocal READ isLocal CONSTANT)
    Q_PROPERTY(bool streaming READ isStreaming NOTIFY streamingChanged)
public:
    using Created = std::function<void(qint64 nativeViewId)>;

    RtcVideoView(QString roomUserId, bool isLocal, Created onCreated, QObject *parent = nullptr)
        : QObject(parent), m_roomUserId(std::move(roomUserId)), m_isLocal(isLocal), m_onCreated(std::move(onCreated))
    {
    }

    const QString &roomUserId() const { return m_roomUserId; }
    bool isLocal() const { return m_isLocal; }
    std::optional<qint64> nativeViewId() const { return m_nativeViewId; }
    // A stream was started into this view and not stopped since.
    bool isStreaming() const { return m_streaming; }

    // The surface's side: reported once, when the surface is created.
    void setNativeViewId(qint64 id)
    {
        if (m_nativeViewId)
            return;
        m_nativeViewId = id;
        if (m_onCreated)
            m_onCreated(id);
    }
    // The adapter's side.
    void setStreaming(bool streaming)
    {
        if (streaming == m_streaming)
            return;
        m_streaming = streaming;
        Q_EMIT streamingChanged();
    }

Q_SIGNALS:
    void streamingChanged();

private:
    QString m_roomUserId;
    bool m_isLocal = false;
    Created m_onCreated;
    std::optional<qint64> m_nativeViewId;
    bool m_streaming = false;
};

} // namespace lanmere
