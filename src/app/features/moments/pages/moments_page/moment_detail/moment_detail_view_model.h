#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/moments/models/comment.h"
#include "features/moments/models/moment.h"
#include "features/moments/pages/moments_page/moment_detail/emoji_edit.h"
#include "features/moments/pages/moments_page/moment_detail/moment_detail_content.h"
#include "features/moments/providers/moment_notifier.h"

namespace lanmere {

// A moment's detail page: the moment with its media, topics and statistics, its first page
// of comments and the comments written here, liking (through the feed while the feed holds
// the moment, else on the page's own like state once the server agreed), sending a comment,
// the emoji panel and the field's focus, the heart burst, and the ways out (a profile, the
// picture preview, closing). The statistics follow the feed entry while there is one, so a
// like made on the feed shows here at once. Replies landing after the page closed are dropped.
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
    Q_PROPERTY(QList<lanmere::Comment> comments READ comments NOTIFY commentsChanged)
    Q_PROPERTY(bool loadingComments READ loadingComments NOTIFY commentsChanged)
    // The comments loaded here, not the moment's own count.
    Q_PROPERTY(int commentBadge READ commentBadge NOTIFY commentsChanged)
    Q_PROPERTY(bool liked READ liked NOTIFY changed)
    Q_PROPERTY(QString likeText READ likeText NOTIFY changed)
    Q_PROPERTY(QString commentText READ commentText NOTIFY changed)
    Q_PROPERTY(QString shareText READ shareText NOTIFY changed)
    Q_PROPERTY(bool likeRunning READ likeRunning NOTIFY changed)
    Q_PROPERTY(QStringList topics READ topics NOTIFY momentChanged)
    // "none", "video", "single" or "grid".
    Q_PROPERTY(QString mediaForm READ mediaForm NOTIFY momentChanged)
    Q_PROPERTY(QList<lanmere::MomentMediaCell> mediaCells READ mediaCells NOTIFY momentChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY momentChanged)
    Q_PROPERTY(QUrl videoThumbnail READ videoThumbnail NOTIFY momentChanged)
public:
    static const QString kCommentFailed; // "评论失败，请重试"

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
    QList<Comment> comments() const { return m_comments; }
    bool loadingComments() const { return m_loadingComments; }
    int commentBadge() const { return int(m_comments.size()); }
    bool liked() const;
    QString likeText() const;
    QString commentText() const;
    QString shareText() const;
    bool likeRunning() const { return m_likeRunning; }
    QStringList topics() const;
    QString mediaForm() const { return m_media.formName(); }
    QList<MomentMediaCell> mediaCells() const { return m_media.cells; }
    QString videoUrl() const { return m_media.videoUrl; }
    QUrl videoThumbnail() const { return m_media.videoThumbnail; }

    // The emoji toggle: a closed panel first takes the focus from the field (releaseFocus).
    Q_INVOKABLE void toggleEmojiPanel();
    Q_INVOKABLE void fieldTapped();
    // A tap on the body that no control took: the panel closes and the field lets go.
    Q_INVOKABLE void bodyTapped();
    // Sends the text as typed (blanks too); the field empties at once and gets the text
    // back when the server refuses.
    Q_INVOKABLE void send(const QString &text);
    Q_INVOKABLE void like();
    Q_INVOKABLE void openAuthor();
    Q_INVOKABLE void openCommenter(int index);
    Q_INVOKABLE void openPreview(int index);
    // The desktop panel empties; a routed page leaves its route.
    Q_INVOKABLE void closePage();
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
    // The field takes the focus (asked for with showComments, after the first frame).
    void focusRequested();
    // The field's text becomes `text`, the caret at its end.
    void fieldTextRequested(const QString &text);
    void commentsChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    void followFeed();
    void setShowEmojiPanel(bool shown);
    void loadComments();
    const Moment *feedEntry() const;
    void openProfile(const QString &userId, const QString &name, const std::optional<QString> &avatar);
    void setLikeRunning(bool running);

    Moment m_given;
    Moment m_shown;
    bool m_showComments = false;
    bool m_isDesktop = false;
    bool m_showEmojiPanel = false;
    bool m_sending = false;
    bool m_heartShown = false;
    bool m_loadingComments = true;
    bool m_likeRunning = false;
    bool m_isLiked = false; // the page's own, for a moment the feed does not hold
    int m_likeCount = 0;
    QList<Comment> m_comments;
    moment_detail::Media m_media;
    StateFeed<MomentNotifier> m_moments;
};

} // namespace lanmere
