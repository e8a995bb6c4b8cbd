#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

#include "core/services/api/api_response.h"
#include "core/services/api/chat_type.h"
#include "core/services/api/meeting_active_info.h"
#include "core/services/api/one_shot.h"
#include "core/utils/scheduler.h"
#include "shared/widgets/member_picker_view_model.h"

namespace lanmere {

class MeetingService;
class ProviderContainer;
struct ChatDetailHooks;

// The group conversation's meeting: the running meeting under the strips (the banner), the
// start of a new one with members picked from the group, the meeting frames of the socket and
// the prompt of an invitation that arrives while the conversation is open. Private chats and
// channels have none of it. Every meeting path opens the meeting screen on top.
class ChatMeeting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY activeMeetingChanged)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY activeMeetingChanged)
    Q_PROPERTY(QString bannerSubtitle READ bannerSubtitle NOTIFY activeMeetingChanged)
    // The cards of the start sheet: title, subtitle, glyph, colour, type (a MeetingType position).
    Q_PROPERTY(QVariantList startOptions READ startOptions CONSTANT)
    // The picker of the start that is under way (or of the last one).
    Q_PROPERTY(lanmere::MemberPickerViewModel *picker READ picker NOTIFY pickerChanged)
    // The invitation shown now; the next waits until it is answered.
    Q_PROPERTY(bool hasInvitePrompt READ hasInvitePrompt NOTIFY invitePromptChanged)
    Q_PROPERTY(QString invitePromptText READ invitePromptText NOTIFY invitePromptChanged)
    Q_PROPERTY(QString invitePromptMeetingLine READ invitePromptMeetingLine NOTIFY invitePromptChanged)
    // The page's window, whose next frame an invitation waits for.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
public:
    // A hidden window draws no frame: an invitation is shown this long after it came anyway.
    static constexpr Scheduler::Duration kPromptFrameLimit{1000};
    static constexpr int kBannerTitleLength = 16;
    static constexpr int kPromptTitleLength = 18;

    struct Inputs
    {
        QString chatId;
        ChatType chatType = ChatType::Private;
        std::function<QString()> chatName;
        std::function<bool()> mounted;
    };

    struct InvitePrompt
    {
        QString text;
        QString meetingLine; // empty: no meeting line
        QString meetingId;
    };

    ChatMeeting(ProviderContainer &container, Inputs inputs, QObject *parent = nullptr);
    ~ChatMeeting() override;

    // Trimmed, and cut to `maximum` UTF-16 code units followed by "..." when longer.
    static QString _compactMeetingTitle(const QString &text, int maximum);

    // Plugs the active-meeting load and the meeting frames into the page.
    void attachHooks(ChatDetailHooks &hooks);

    const std::optional<MeetingActiveInfo> &activeMeeting() const { return m_activeMeeting; }
    bool isLoadingActiveMeeting() const { return m_isLoadingActiveMeeting; }
    const QSet<QString> &seenMeetingInvites() const { return m_seenMeetingInvites; }
    const QList<InvitePrompt> &invitePrompts() const { return m_prompts; }

    bool bannerShown() const { return m_activeMeeting.has_value(); }
    QString bannerTitle() const;
    QString bannerSubtitle() const;
    QVariantList startOptions() const;
    MemberPickerViewModel *picker() const { return m_picker; }
    bool hasInvitePrompt() const { return !m_prompts.isEmpty(); }
    QString invitePromptText() const { return m_prompts.isEmpty() ? QString() : m_prompts.first().text; }
    QString invitePromptMeetingLine() const
    {
        return m_prompts.isEmpty() ? QString() : m_prompts.first().meetingLine;
    }
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    // Groups only; a call while a load is under way is dropped.
    void _loadActiveMeeting();
    // "meeting_started", "meeting_ended", "meeting_invite" and "meeting_title_updated".
    void _handleMeetingWsChanged(const boost::json::object &frame);
    void _handleMeetingInviteEvent(const boost::json::object &payload);
    void _showMeetingInvitePromptCompact(const QString &inviterName, const QString &meetingId,
                                         const QString &meetingType, const QString &title);

    // The banner's "进入".
    Q_INVOKABLE void enterActiveMeeting();
    // The start flow: the type, then the invitees, then the meeting.
    Q_INVOKABLE void showMeetingStartOptions();
    // The start sheet's answer: a MeetingType position, or -1 when it closed without one.
    Q_INVOKABLE void chooseMeetingType(int type);
    // The prompt shown now was answered ("加入", or "稍后" and any other close).
    Q_INVOKABLE void answerInvitePrompt(bool join);

    QCoro::Task<> _showMeetingStartOptionsCompact();
    QCoro::Task<std::optional<QStringList>> _showMeetingInvitePickerCompact();
    QCoro::Task<> _startMeeting(MeetingType type, QStringList inviteeUserIds);

    // Nothing of it acts any more; a start under way ends.
    void dispose();

Q_SIGNALS:
    void activeMeetingChanged();
    void startOptionsRequested();
    void pickerChanged();
    void invitePickerRequested();
    void invitePromptChanged();
    void windowChanged();

private:
    bool mounted() const { return !m_disposed && m_inputs.mounted(); }
    // Whether `self` may go on after a wait.
    static bool alive(const QPointer<ChatMeeting> &self) { return self && self->mounted(); }
    static QCoro::Task<> fetchActiveMeeting(QPointer<ChatMeeting> self, std::shared_ptr<MeetingService> service,
                                            QString chatId);
    void setActiveMeeting(std::optional<MeetingActiveInfo> meeting);
    void openMeetingScreen(const QString &meetingId);
    void showFailure(const QString &text, bool atBottomEdge);

    ProviderContainer &m_container;
    Inputs m_inputs;
    bool m_disposed = false;
    std::optional<MeetingActiveInfo> m_activeMeeting;
    bool m_isLoadingActiveMeeting = false;
    QSet<QString> m_seenMeetingInvites;
    QList<InvitePrompt> m_prompts;
    std::shared_ptr<OneShot<std::optional<MeetingType>>> m_startChoice;
    QPointer<MemberPickerViewModel> m_picker;
    QPointer<QQuickWindow> m_window;
};

} // namespace lanmere
