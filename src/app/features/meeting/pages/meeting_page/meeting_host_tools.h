#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <QCoroTask>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

#include "core/services/api/api_response.h"
#include "features/meeting/pages/meeting_page/meeting_page_hooks.h"

namespace lanmere {

class MeetingInvitePicker;
class MeetingTitleDraft;
class ProviderContainer;
struct MeetingParticipant;

// The host's tools on an open meeting: the menu on each participant (mute the microphone or
// camera, hand over the host role, remove), renaming the meeting and inviting members of its
// group. Each asks first where it matters, says how it went (the server's friendly text, else
// its own fallback) and reloads the page silently after a success.
class MeetingHostTools final : public QObject
{
    Q_OBJECT
public:
    struct Environment
    {
        MeetingPageHooks hooks;
        ProviderContainer *container = nullptr;
        // The page's chat id input, absent when none was given.
        std::function<std::optional<QString>()> pageChatId;
        // The page's busy flag, kept by rename and invite.
        std::function<bool()> busy;
        std::function<void(bool)> setBusy;
    };

    static inline const QString kKickFailed = QStringLiteral("移出失败");
    static inline const QString kMuteFailed = QStringLiteral("操作失败");
    static inline const QString kTransferFailed = QStringLiteral("转移失败");
    static inline const QString kRenameFailed = QStringLiteral("修改会议名称失败");
    static inline const QString kInviteFailed = QStringLiteral("邀请失败");

    MeetingHostTools(Environment environment, QObject *parent = nullptr);
    ~MeetingHostTools() override;

    // The menu entries (MeetingMenuEntry values) of a participant's row for a host of an active
    // meeting; `isVideo` the detail's meeting type is "video". Empty where there is no menu.
    static QVariantList participantMenu(const MeetingParticipant &participant, const QString &currentUserId, bool isVideo);

    MeetingInvitePicker *invitePicker() const { return m_picker; }
    MeetingTitleDraft *titleDraft() const { return m_draft; }

    // A menu entry chosen on the row of that user.
    void choose(const QString &userId, const QString &value);
    void editMeetingTitle();
    void inviteMembers();
    // The page goes: the question open closes unanswered.
    void dispose();

private:
    QCoro::Task<> _kickMember(MeetingParticipant participant);
    QCoro::Task<> _toggleMemberMute(MeetingParticipant participant, std::optional<bool> mutedAudio,
                                    std::optional<bool> mutedVideo);
    QCoro::Task<> _transferHost(MeetingParticipant participant);
    QCoro::Task<> _editMeetingTitle();
    QCoro::Task<> _inviteMembers();
    // A question with "取消" and one more button; true for the other one.
    QCoro::Task<bool> confirm(QString title, QString text, QString yes, const char *yesRole, const char *name);
    // A host tool's request and its outcome: the text for a failure or a success, the reload
    // after a success; `busy` keeps the page busy while the server answers.
    QCoro::Task<> send(QCoro::Task<ApiResponse<boost::json::object>> request, QString fallback, QString success,
                       bool busy = false);
    bool shown() const { return m_env.hooks.isShown(); }

    Environment m_env;
    MeetingInvitePicker *m_picker = nullptr;
    MeetingTitleDraft *m_draft = nullptr;
    int m_dialog = 0; // the question open now
    bool m_disposed = false;
};

} // namespace lanmere
