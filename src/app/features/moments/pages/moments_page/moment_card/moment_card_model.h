#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "core/ui/view_model.h"
#include "features/moments/models/moment.h"
#include "features/moments/pages/moments_page/moment_card/moment_media_cell.h"

namespace lanmere {

class AppRouter;

// What the full moment card shows of its moment and where it leads: the detail page, the
// author's profile and the picture viewer. The card keeps no state: a like is its owner's.
class MomentCardModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lanmere::Moment moment READ moment WRITE setMoment NOTIFY momentChanged)
    Q_PROPERTY(QString visibilityGlyph READ visibilityGlyph NOTIFY momentChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY momentChanged)
    Q_PROPERTY(QString likeLabel READ likeLabel NOTIFY momentChanged)
    Q_PROPERTY(QString commentLabel READ commentLabel NOTIFY momentChanged)
    Q_PROPERTY(QString shareLabel READ shareLabel NOTIFY momentChanged)
    Q_PROPERTY(QStringList topics READ topics NOTIFY momentChanged)
    // "none", "single", "grid" or "video".
    Q_PROPERTY(QString mediaForm READ mediaForm NOTIFY momentChanged)
    Q_PROPERTY(int columns READ columns NOTIFY momentChanged)
    Q_PROPERTY(QList<lanmere::MomentMediaCell> cells READ cells NOTIFY momentChanged)
    Q_PROPERTY(QUrl videoThumbnail READ videoThumbnail NOTIFY momentChanged)
public:
    static constexpr qreal kViewerDim = 0.87;

    explicit MomentCardModel(QObject *parent = nullptr);
    ~MomentCardModel() override;

    const Moment &moment() const { return m_moment; }
    void setMoment(const Moment &moment);
    QString visibilityGlyph() const;
    QString timeText() const { return m_moment.timeAgo(); }
    QString likeLabel() const;
    QString commentLabel() const;
    QString shareLabel() const;
    QStringList topics() const;
    QString mediaForm() const;
    int columns() const { return m_media.columns; }
    QList<MomentMediaCell> cells() const { return m_media.cells; }
    QUrl videoThumbnail() const { return m_media.videoThumbnail; }

    // The light pulse every action button gives before its action.
    Q_INVOKABLE void actionTapped();
    // Share has nothing behind it yet but a second, medium pulse.
    Q_INVOKABLE void share();
    Q_INVOKABLE void openDetail(bool showComments);
    Q_INVOKABLE void openProfile();
    Q_INVOKABLE void openImageViewer(int index);

Q_SIGNALS:
    void momentChanged();

protected:
    void attach(ProviderContainer &) override {}

private:
    AppRouter *router() const;

    Moment m_moment;
    MomentMediaBlock m_media;
};

} // namespace lanmere
