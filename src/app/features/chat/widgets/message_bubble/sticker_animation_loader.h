#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

namespace lanmere {

class StickerAnimationStore;

// A sticker's remote animation for its view: the kept file of StickerAnimationStore once it
// is there (at once when an earlier showing fetched it), `failed` when none can be had.
class StickerAnimationLoader : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QUrl file READ file NOTIFY stateChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
public:
    explicit StickerAnimationLoader(QObject *parent = nullptr);

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);
    QUrl file() const { return m_file; }
    bool ready() const { return !m_file.isEmpty(); }
    bool failed() const { return m_failed; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void urlChanged();
    void stateChanged();

private:
    void load();
    QCoro::Task<> fetch(std::shared_ptr<StickerAnimationStore> store, QUrl url);
    void settle(const QUrl &file, bool failed);

    QUrl m_url;
    QUrl m_file;
    bool m_failed = false;
    bool m_complete = false;
    quint64 m_generation = 0;
};

} // namespace lanmere
