#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQmlIntegration>

#include <QCoroTask>

#include <memory>

#include "features/chat/widgets/message_bubble/file_bubble.h"

namespace lanmere {

class MessageFileDownloads;
class ProviderContainer;

// What one file bubble does (`FileBubbleController` in QML): shows whether its message's file
// is downloaded, downloading (how far) or not; a tap downloads it, or opens the downloaded file:
// a picture in the client's viewer, anything else with the system's application after the
// open policy's check; when the system cannot open it, the view offers the options sheet.
class FileBubbleController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(lanmere::FileBubble file READ file WRITE setFile NOTIFY fileChanged)
    // 0 not downloaded, 1 downloading, 2 downloaded.
    Q_PROPERTY(int downloadState READ downloadState NOTIFY statusChanged)
    Q_PROPERTY(double progress READ progress NOTIFY statusChanged)
    // While downloading, the whole percentage and "%"; else empty.
    Q_PROPERTY(QString percentText READ percentText NOTIFY statusChanged)
    Q_PROPERTY(QString localPath READ localPath NOTIFY statusChanged)
public:
    explicit FileBubbleController(QObject *parent = nullptr);
    ~FileBubbleController() override;

    void classBegin() override {}
    void componentComplete() override;
    // For C++: attaches at once.
    void setContainer(ProviderContainer &container);

    const FileBubble &file() const { return m_file; }
    void setFile(const FileBubble &file);
    int downloadState() const { return m_state; }
    double progress() const { return m_progress; }
    QString percentText() const;
    const QString &localPath() const { return m_localPath; }

    // The bubble's tap: opens a downloaded file, else downloads it.
    Q_INVOKABLE void tap();
    // The options sheet's rows.
    Q_INVOKABLE void copyPath();
    Q_INVOKABLE void share();

Q_SIGNALS:
    void fileChanged();
    void statusChanged();
    // The system cannot open the downloaded file: offer sharing it or its place.
    void optionsRequested();

private:
    void refresh();
    void open();
    QCoro::Task<> openWithSystem(QString path);

    ProviderContainer *m_container = nullptr;
    std::shared_ptr<MessageFileDownloads> m_downloads;
    FileBubble m_file;
    int m_state = 0;
    double m_progress = 0;
    QString m_localPath;
};

} // namespace lanmere
