/*
 * Supplies the editor's wording, choosing one of two complete sets by whether the chat is a
 * channel. Each call builds a new value, and nothing is kept between calls.
 */
#include "features/chat/pages/group_edit_page/group_edit_texts.h"

namespace lanmere {

GroupEditTexts GroupEditTexts::of(bool isChannel)
{
    if (isChannel) {
        // The strings fill the members by position, in the order the struct declares them. As all
        // are QString, two swapped lines would still compile and show under the wrong heading.
        return {QStringLiteral("编辑频道"),
                QStringLiteral("频道名称"),
                QStringLiteral("频道类型"),
                QStringLiteral("公开频道"),
                QStringLiteral("任何人都可以搜索并订阅此频道"),
                QStringLiteral("私密频道"),
                QStringLiteral("只有被邀请才能订阅，不可被搜索"),
                QStringLiteral("频道号"),
                QStringLiteral("设置频道号后，其他人可以通过搜索频道号找到您的频道。"),
                QStringLiteral("订阅设置"),
                QStringLiteral("订阅需要审批"),
                QStringLiteral("新订阅者需要管理员批准才能订阅此频道"),
                QStringLiteral("删除频道"),
                QStringLiteral("确定要删除此频道吗？所有消息和成员将被清除，此操作不可撤销。"),
                QStringLiteral("裁剪频道头像")};
    }
    // The group set must keep the same order as the channel set above; the last entry titles the
    // avatar crop page.
    return {QStringLiteral("编辑群组"),
            QStringLiteral("群组名称"),
            QStringLiteral("群组类型"),
            QStringLiteral("公开群组"),
            QStringLiteral("任何人都可以搜索并加入此群组"),
            QStringLiteral("私密群组"),
            QStringLiteral("只有被邀请才能加入，不可被搜索"),
            QStringLiteral("群组号"),
            QStringLiteral("设置群组号后，其他人可以通过搜索群组号找到您的群组。"),
            QStringLiteral("加入设置"),
            QStringLiteral("加入需要审批"),
            QStringLiteral("新成员需要管理员或群主批准才能加入"),
            QStringLiteral("删除群组"),
            QStringLiteral("确定要删除此群组吗？所有消息和成员将被清除，此操作不可撤销。"),
            QStringLiteral("裁剪群组头像")};
}

} // namespace lanmere
