#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "core/ui/view_model.h"

namespace lanmere {

// A moment's pictures paged full window: where each page loads from, the page shown and its
// "4 / 9" counter, which (like the dots and the pill) only shows from two pictures on.
class MomentViewerModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList mediaUrls READ mediaUrls WRITE setMediaUrls NOTIFY pagesChanged)
    Q_PROPERTY(int initialIndex READ initialIndex WRITE setInitialIndex NOTIFY pagesChanged)
    Q_PROPERTY(QList<QUrl> sources READ sources NOTIFY pagesChanged)
    Q_PROPERTY(int count READ count NOTIFY pagesChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY currentIndexChanged)
    Q_PROPERTY(bool paged READ paged NOTIFY pagesChanged)
public:
    explicit MomentViewerModel(QObject *parent = nullptr);
    ~MomentViewerModel() override;

    QStringList mediaUrls() const { return m_mediaUrls; }
    void setMediaUrls(const QStringList &urls);
    int initialIndex() const { return m_initialIndex; }
    void setInitialIndex(int index);
    QList<QUrl> sources() const { return m_sources; }
    int count() const { return int(m_sources.size()); }
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    QString counterText() const;
    bool paged() const { return count() >= 2; }

    // What comes before a page's index in its "media_<moment>_<index>" tag.
    Q_INVOKABLE static QString tagPrefix(const QString &momentId);

Q_SIGNALS:
    void pagesChanged();
    void currentIndexChanged();

protected:
    void attach(ProviderContainer &) override {}

private:
    QStringList m_mediaUrls;
    QList<QUrl> m_sources;
    int m_initialIndex = 0;
    int m_currentIndex = 0;
};

} // namespace lanmere
