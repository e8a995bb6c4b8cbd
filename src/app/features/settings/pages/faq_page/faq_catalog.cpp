/*
 * Supplies the help page's fixed questions and answers and narrows them to a search text.
 * categories() builds the whole catalogue, and filtered() returns a reduced copy of the list it is
 * given, leaving that list as it was. No state is kept between calls, so each new query should
 * start from the full catalogue; filtering an earlier result would lose items that match the new
 * text.
 */
#include "features/settings/pages/faq_page/faq_catalog.h"

namespace lanmere::faq_catalog {

namespace {

// Latin letters only, as the help's search promises: other scripts compare as typed.
QString latinLower(const QString &text)
{
    // A copy, so the caller's text keeps its capitals for display.
    QString lower = text;
    for (QChar &c : lower) {
        // Shifts A to Z by the distance between the two cases: 'Q' (0x51) becomes 'q' (0x71).
        // Letters such as 'É' and all Chinese text fall outside the range and pass unchanged.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lower;
}

} // namespace

// Builds the list anew on each call with `displayName` joined into the first and the last answer,
// so a changed name shows only after another call. Each category lists title, icon, color and
// items, and each item its question, then its answer. The order written here is the order
// returned. Answers quote labels and paths of other pages, such as 「设置 > 屏蔽名单」, so renaming one
// there means changing the text here.
QList<FAQCategory> categories(const QString &displayName)
{
    return {
        {QStringLiteral("入门指南"), QStringLiteral("rocket"), 0xFF007AFF,
         {{QStringLiteral("如何注册账号？"),
           QStringLiteral("打开") + displayName
               + QStringLiteral("，点击「注册」，输入用户名、密码即可完成注册。用户名注册后不可修改，请谨慎填写。")},
          {QStringLiteral("如何添加联系人？"),
           QStringLiteral("在「联系人」页点击右上角「+」，进入「搜索」后输入用户名或关键词，找到用户后点击「添加」即可。也可通过搜索公开群组、频道加入。")},
          {QStringLiteral("如何创建群组？"),
           QStringLiteral("在「联系人」页点击「新建群组」，选择要邀请的联系人并设置群名称即可创建。创建后可在群内管理成员、设置角色与禁言。")},
          {QStringLiteral("如何创建频道？"),
           QStringLiteral("在「联系人」页点击「新建频道」，设置频道名称与说明即可创建。频道支持公开订阅，成员可查看频道内消息。")}}},
        {QStringLiteral("联系人"), QStringLiteral("group"), 0xFF5856D6,
         {{QStringLiteral("联系人列表为什么是空的？"),
           QStringLiteral("若已设置官方默认联系人，进入 App 后会自动同步到列表。也可在「联系人」页点击「+」搜索用户添加。添加时若提示「已是联系人」，返回联系人页刷新即可看到。")},
          {QStringLiteral("在线状态会实时更新吗？"),
           QStringLiteral("会。联系人的「在线」与「最近在线 xx 前」会随对方上线/下线实时更新，无需手动刷新。")},
          {QStringLiteral("如何修改联系人备注？"),
           QStringLiteral("进入该联系人的聊天或资料页，在设置/资料中可修改备注，备注仅自己可见。")}}},
        {QStringLiteral("聊天与消息"), QStringLiteral("chat_bubble_outline"), 0xFFFF9500,
         {{QStringLiteral("消息发送失败怎么办？"),
           QStringLiteral("请检查网络是否正常。若网络正常仍无法发送，可尝试：\n\n1. 下拉聊天列表刷新\n2. 重启应用\n3. 检查是否被对方屏蔽")},
          {QStringLiteral("如何撤回消息？"),
           QStringLiteral("长按要撤回的消息，在弹出菜单中选择「撤回」。仅自己发送的消息可撤回，且需在限定时间内操作。")},
          {QStringLiteral("如何发送图片、语音、文件？"),
           QStringLiteral("在聊天输入框旁点击「+」，可选择图片、拍照、视频、语音、文件等。图片与文件从本机选择后即可发送。")},
          {QStringLiteral("如何编辑或删除已发消息？"),
           QStringLiteral("长按消息可选择「编辑」或「删除」。编辑会保留记录，删除仅对自己隐藏，对方仍可能看到。")},
          {QStringLiteral("聊天记录可以清空吗？"),
           QStringLiteral("在聊天详情或群/频道设置中可找到「清空聊天记录」。清空后本地与服务器该会话的消息会被删除，且不可恢复。")}}},
        {QStringLiteral("动态广场"), QStringLiteral("compass"), 0xFFFF2D55,
         {{QStringLiteral("如何发布动态？"),
           QStringLiteral("在「动态」页点击右上角「+」，可发布文字、图片或视频。可设置可见范围：公开、仅联系人、部分可见或私密。")},
          {QStringLiteral("如何点赞和评论？"),
           QStringLiteral("在动态卡片上可点赞；点击评论图标可查看评论并发表评论。点赞与评论会收到通知。")},
          {QStringLiteral("如何屏蔽某条动态或用户？"),
           QStringLiteral("长按动态卡片，在菜单中选择「屏蔽该动态」或「屏蔽该用户」。屏蔽后其动态将不再出现在你的列表中。")},
          {QStringLiteral("如何举报不当内容？"),
           QStringLiteral("长按动态或消息，选择「举报」，填写原因后提交。我们会尽快处理举报内容。")}}},
        {QStringLiteral("隐私与安全"), QStringLiteral("shield"), 0xFF34C759,
         {{QStringLiteral("聊天记录安全吗？"),
           QStringLiteral("消息经服务器加密传输与存储，仅会话成员可查看。请勿向他人透露账号密码，并建议定期修改密码。")},
          {QStringLiteral("如何屏蔽某人？"),
           QStringLiteral("打开与该用户的聊天，点击右上角进入资料/设置，选择「屏蔽用户」。也可在「设置 > 屏蔽名单」中管理已屏蔽用户。")},
          {QStringLiteral("如何管理设备和会话？"),
           QStringLiteral("在「设置」中可查看「设备管理」与「会话管理」，对已登录设备或会话进行下线、终止，保障账号安全。")},
          {QStringLiteral("如何删除我的账号？"),
           QStringLiteral("在「设置」中找到「账号与安全」或「删除账号」入口。删除后账号及关联数据将不可恢复，请谨慎操作。")}}},
        {QStringLiteral("账号与设置"), QStringLiteral("settings"), 0xFFAF52DE,
         {{QStringLiteral("如何修改昵称和头像？"),
           QStringLiteral("进入「设置 > 个人资料」可修改昵称、头像、简介等。头像支持拍照或从相册选择。")},
          {QStringLiteral("如何修改密码？"),
           QStringLiteral("登录后进入「设置」，在「账号与安全」或「修改密码」中，输入原密码与新密码即可修改。")},
          {QStringLiteral("如何设置聊天背景和字体？"),
           QStringLiteral("在「设置 > 聊天设置」中可更换聊天背景（纯色、渐变或自定义图片），以及调整字体大小等。")},
          {QStringLiteral("如何开启/关闭通知？"),
           QStringLiteral("在「设置 > 通知设置」中可管理消息通知、声音与震动。同时请在系统设置中允许") + displayName
               + QStringLiteral("发送通知。")}}},
    };
}

// Keeps the items whose question or answer contains the query, in their original order. "APP" is
// lowered to "app" and finds 「进入 App 后」 in the first answer under 联系人, so that category comes back
// with that item and without those that do not match.
QList<FAQCategory> filtered(const QList<FAQCategory> &categories, const QString &query)
{
    // A shortcut: an empty text is contained in every string, so the loop would keep everything
    // anyway. The query is not trimmed, so a single space is a real search and finds only texts
    // with a space in them.
    if (query.isEmpty())
        return categories;
    const QString wanted = latinLower(query);
    QList<FAQCategory> kept;
    for (const FAQCategory &category : categories) {
        // Starts with the category's heading and no items. The title is copied but not searched,
        // so a query found only in a title keeps nothing.
        FAQCategory matching{category.title, category.icon, category.color, {}};
        for (const FAQItem &item : category.items) {
            if (latinLower(item.question).contains(wanted) || latinLower(item.answer).contains(wanted))
                matching.items.append(item);
        }
        // A category without a match is left out whole, so no heading appears with nothing under
        // it; if none match, the result is an empty list.
        if (!matching.items.isEmpty())
            kept.append(std::move(matching));
    }
    return kept;
}

} // namespace lanmere::faq_catalog
