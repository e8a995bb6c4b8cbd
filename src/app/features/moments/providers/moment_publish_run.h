#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

#include "features/moments/models/moment.h"

namespace lanmere {

class ProviderContainer;

// What the publishing run reads from the page that started it and shows on it. The run reads
// the images afresh before each upload and the text, topics and visibility only once the
// uploads are done, so edits made meanwhile count.
class MomentDraft
{
public:
    virtual ~MomentDraft() = default;

    virtual QStringList draftImages() const = 0;
    virtual std::optional<QString> draftVideo() const = 0;
    virtual QByteArray draftVideoThumbnail() const = 0; // empty: none
    virtual QString draftText() const = 0;
    virtual QStringList draftTopics() const = 0;
    virtual MomentVisibility draftVisibility() const = 0;

    // The run passed the switch check; `uploading` when media go up first.
    virtual void publishingStarted(bool uploading) = 0;
    virtual void uploadStatusChanged(const QString &status) = 0;
    virtual void uploadsEnded() = 0;
};

// How a run ended, and the text the page shows for it.
struct MomentPublishOutcome
{
    enum class Kind {
        pageGone,    // the page closed during a wait: nothing to show
        postingOff,  // "广场发布功能已关闭，仅支持浏览"
        uploadFailed, // "上传失败，请重试"; nothing was published
        refused,     // the server's text, or the fixed failure
        published,   // the verdict: "发布成功" or the review's text
    };
    Kind kind = Kind::pageGone;
    QString message;
};

// The picked topics in their order, then the word after every "#" of the text in order of
// appearance; repeats are kept.
QStringList momentTopics(const QStringList &picked, const QString &text);

// The publish run of the moment publish page: the server's posting switch, the media one file
// at a time through an upload service of its own, then the moments state's publishMoment.
// Media that gave no URL stop the run before anything is published. `page` is the draft's
// QObject: once it is gone the run ends without touching the draft.
QCoro::Task<MomentPublishOutcome> runMomentPublish(ProviderContainer *container, QPointer<QObject> page,
                                                   MomentDraft *draft);

} // namespace lanmere
