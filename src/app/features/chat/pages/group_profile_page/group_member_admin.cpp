// The member administration of the group profile: roles, mutes and removals. Each waits for
// the server; the rows change only when the invalidated list has come back.

#include <boost/json/object.hpp>

#include "core/services/api/api_client.h"
#include "core/state/provider_container.h"
#include "features/chat/pages/group_profile_page/group_profile_view_model.h"
#include "features/chat/utils/group_failure_text.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

// Position of the confirm button in the list removeMember() passes, with cancel at 0.
constexpr int kRemoveButton = 1;

// Muting and unmuting name the member in this body, while role changes and removals put the id in
// the path.
boost::json::object userBody(const ChatMember &member)
{
    return {{"user_id", member.userId.toStdString()}};
}

} // namespace

void GroupProfileViewModel::chooseMemberAction(int action)
{
    if (!container() || !m_sheetMember)
        return;
    // Copied so that the action keeps its member even if the sheet's selection changes or is
    // cleared while the server is being asked.
    const ChatMember member = *m_sheetMember;
    // The number comes from outside; one that matches no case does nothing.
    switch (MemberAction(action)) {
    case MemberAction::ViewProfile:
        openProfile(member);
        break;
    case MemberAction::MakeAdmin:
        setMemberRole(member, 1);
        break;
    case MemberAction::RemoveAdmin:
        setMemberRole(member, 0);
        break;
    case MemberAction::Unmute:
        unmuteMember(member);
        break;
    case MemberAction::Remove:
        removeMember(member);
        break;
    case MemberAction::Mute:
        // The view opens the duration sheet; muteMember() follows.
        break;
    }
}

// Second step of muting, with the member still taken from the sheet, so m_sheetMember must stay
// set until the duration is chosen. A choice of 10 sends the user id with a "duration" of 10, and
// the same number is kept for the success text.
void GroupProfileViewModel::muteMember(int minutes)
{
    if (!container() || !m_sheetMember)
        return;
    const ChatMember member = *m_sheetMember;
    boost::json::object body = userBody(member);
    body["duration"] = minutes;
    run(m_client->post(ApiPath{QStringLiteral("chat"), m_groupId, QStringLiteral("mute")}, boost::json::value(body)),
        [this, member, minutes](ApiResponse<> reply) {
            // A refusal only shows its reason; the list is not reloaded, as nothing has changed.
            if (!reply.isSuccess()) {
                showFailure(groupFailureText(reply, QStringLiteral("禁言失败: ")));
                return;
            }
            showSuccess(QStringLiteral("已禁言 ") + member.displayName() + u' '
                        + group_profile::muteDurationText(minutes));
            reloadMembers();
        });
}

void GroupProfileViewModel::unmuteMember(const ChatMember &member)
{
    run(m_client->post(ApiPath{QStringLiteral("chat"), m_groupId, QStringLiteral("unmute")},
                       boost::json::value(userBody(member))),
        [this, member](ApiResponse<> reply) {
            if (!reply.isSuccess()) {
                showFailure(groupFailureText(reply, QStringLiteral("操作失败: ")));
                return;
            }
            showSuccess(QStringLiteral("已解除 ") + member.displayName() + QStringLiteral(" 的禁言"));
            reloadMembers();
        });
}

// Expects 1 for an administrator or 0 for an ordinary member, the two values chooseMemberAction()
// passes.
void GroupProfileViewModel::setMemberRole(const ChatMember &member, int roleValue)
{
    const ApiPath path{QStringLiteral("chat"), m_groupId, QStringLiteral("members"), member.userId,
                       QStringLiteral("role")};
    run(m_client->put(path, boost::json::object{{"role", roleValue}}), [this, roleValue](ApiResponse<> reply) {
        if (!reply.isSuccess()) {
            showFailure(groupFailureText(reply, QStringLiteral("操作失败: ")));
            return;
        }
        // The text follows the role that was asked for, not one read from the reply.
        showSuccess(QStringLiteral("已设为") + (roleValue == 1 ? QStringLiteral("管理员") : QStringLiteral("普通成员")));
        reloadMembers();
    });
}

// Two waits in a row: the outer callback receives the dialog's answer and only then sends the
// request, whose reply the inner one handles. The container is used unchecked here, because
// chooseMemberAction() has already tested it.
void GroupProfileViewModel::removeMember(const ChatMember &member)
{
    const std::shared_ptr<AppDialogs> dialogs = container()->read(appDialogsProvider);
    const int dialog = dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), QStringLiteral("移出群组")},
         {QStringLiteral("message"), QStringLiteral("确定要将「") + member.displayName() + QStringLiteral("」移出群组吗？")},
         {QStringLiteral("buttons"), QVariantList{appDialogButton(QStringLiteral("取消"), "reject", "removeMemberCancel"),
                                                  appDialogButton(QStringLiteral("移出"), "destructive", "removeMemberConfirm")}}});
    // Zero means the dialog did not open, and without a confirmation nothing is removed.
    if (dialog == 0)
        return;
    // The member is captured by value in both callbacks, since the reference passed in ends with
    // the call, long before an answer arrives.
    run(dialogs->result(dialog), [this, member](int answer) {
        if (answer != kRemoveButton)
            return;
        const ApiPath path{QStringLiteral("chat"), m_groupId, QStringLiteral("members"), member.userId};
        run(m_client->deleteRequest(path), [this, member](ApiResponse<> reply) {
            if (!reply.isSuccess()) {
                showFailure(groupFailureText(reply, QStringLiteral("操作失败: ")));
                return;
            }
            showSuccess(QStringLiteral("已将「") + member.displayName() + QStringLiteral("」移出群组"));
            reloadMembers();
            // Of these actions only a removal reloads the group's details too; roles and mutes
            // reload the member list alone.
            reloadDetails();
        });
    });
}

} // namespace lanmere
