#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/moments/models/moment.h"
#include "features/moments/pages/moments_page/moment_detail/emoji_edit.h"
#include "features/moments/providers/moment_notifier.h"

namespace lanmere {

// The frame of a moment's detail page: the emoji panel and the field's focus, the sending
// look of the send button and the heart overlay. The moment shown follows the feed while the
// feed holds it, so a like made here shows at once. Comments and their sending are still to
// come: the send step says so and sends nothing.
class MomentDetailViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lanmere::Moment moment READ moment WRITE setMoment NOTIFY momentChanged)
    Q_PROPERTY(bool showComments READ showComments WRITE setShowComments NOTIFY inputsChanged)
    Q_PROPERTY(bool isDesktop READ isDesktop WRITE setIsDesktop NOTIFY inputsChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool showEmojiPanel READ showEmojiPanel NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(bool heartShown READ heartShown NOTIFY changed)
public:
    static const QString kUnavailableText; // "此功能暂未开放"

    explicit MomentDetailViewModel(QObject *parent = nullptr);
    ~MomentDetailViewModel() override;

    const Moment &moment() const { return m_shown; }
    void setMoment(const Moment &moment);
    bool showComments() const { return m_showComments; }
    void setShowComments(bool showComments);
    bool isDesktop() const { return m_isDesktop; }
    void setIsDesktop(bool isDesktop);
    QString title() const { return QStringLiteral("动态详情"); }
    bool showEmojiPanel() const { return m_showEmojiPanel; }
    bool sending() const { return m_sending; }
    bool heartShown() const { return m_heartShown; }

    // The emoji toggle: a closed panel first takes the focus from the field (releaseFocus).
    Q_INVOKABLE void toggleEmojiPanel();
    Q_INVOKABLE void fieldTapped();
    // A tap on the body that no control took: the panel closes and the field lets go.
    Q_INVOKABLE void bodyTapped();
    Q_INVOKABLE void send(const QString &text);
    Q_INVOKABLE void like();
    // A pick of the emoji panel into the field (selection values negative when it never had one).
    Q_INVOKABLE lanmere::FieldEdit emojiSelected(const QString &text, int selectionStart, int selectionEnd,
                                                 int base, const QString &code) const;

    // The like gesture's heart over the body, played once.
    Q_INVOKABLE void showHeart();
    Q_INVOKABLE void heartFinished();
    Q_INVOKABLE static qreal heartEased(qreal progress);
    Q_INVOKABLE static qreal heartScale(qreal t);
    Q_INVOKABLE static qreal heartOpacity(qreal t);

Q_SIGNALS:
    void momentChanged();
    void inputsChanged();
    void changed();
    void releaseFocus();

protected:
    void attach(ProviderContainer &container) override;

private:
    void followFeed();
    void setShowEmojiPanel(bool shown);

    Moment m_given;
    Moment m_shown;
    bool m_showComments = false;
    bool m_isDesktop = false;
    bool m_showEmojiPanel = false;
    bool m_sending = false;
    bool m_heartShown = false;
    StateFeed<MomentNotifier> m_moments;
};

} // namespace lanmere
