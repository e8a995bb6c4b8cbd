/*
 * Supplies the picture and the two lines of text shown where nothing is selected. The table has
 * one entry per rail section, in the order of the section index, and each entry carries its texts
 * in three languages; a lookup picks the entry by section and the text by language. Adding a
 * section means extending the table, its size and the range check in the lookup together.
 */
#include "features/home/pages/home_empty_state.h"

#include <array>

namespace lanmere {

namespace {

// Titles and hints share one column order, which textColumn() relies on.
struct Entry
{
    const char *animation;
    std::array<const char *, 3> titles; // zh_CN, zh_TW, en
    std::array<const char *, 3> hints;
};

// The hints name Ctrl+N: that is the shortcut this client registers.
const std::array<Entry, 6> kEntries{{
    {"assets/emoji/lottie/hatched_chick.json",
     {"选择一个聊天开始对话", "選擇一個聊天開始對話", "Select a chat to start messaging"},
     {"或按 Ctrl+N 创建新聊天", "或按 Ctrl+N 創建新聊天", "or press Ctrl+N to start a new chat"}},
    {"assets/emoji/lottie/baby_chick.json",
     {"选择联系人开始聊天", "選擇聯絡人開始聊天", "Select a contact to start chatting"},
     {"或按 Ctrl+N 添加新联系人", "或按 Ctrl+N 添加新聯絡人", "or press Ctrl+N to add a new contact"}},
    {"assets/emoji/lottie/eyes.json",
     {"打开后台配置的网站", "打開後台配置的網站", "Open the configured website"},
     {"该栏目标题、图标和网址由后台统一配置", "此欄目標題、圖示與網址由後台統一配置",
      "The admin panel controls this portal title, icon, and target URL"}},
    {"assets/emoji/lottie/eyes.json",
     {"选择一个入口开始浏览", "選擇一個入口開始瀏覽", "Select a portal to start browsing"},
     {"当前内容为前端演示数据，后续会切换为后台配置", "目前內容為前端演示資料，後續會切換為後台配置",
      "The current content is frontend demo data and will later be replaced by backend configuration"}},
    {"assets/emoji/lottie/angel.json",
     {"选择一条动态查看详情", "選擇一條動態查看詳情", "Select a post to view details"},
     {"点击动态卡片查看完整内容", "點擊動態卡片查看完整內容", "Click on a post card to view full content"}},
    {"assets/emoji/lottie/unicorn.json",
     {"选择设置项查看详情", "選擇設定項查看詳情", "Select a setting to view details"},
     {"点击左侧菜单项进行设置", "點擊左側選單項進行設定", "Click on a menu item to configure"}},
}};

// Codes are compared exactly, so only "en" and "zh_TW" leave column 0; a missing language or any
// other code reads the first column.
int textColumn(std::optional<AppLanguage> language)
{
    if (!language)
        return 0;
    const QString code = language->code();
    if (code == QLatin1String("en"))
        return 2;
    if (code == QLatin1String("zh_TW"))
        return 1;
    return 0;
}

} // namespace

// Sections outside 1 to 5 use entry 0, so -1 and 6 both give the chats text and at() stays within
// the table.
HomeEmptyState HomeEmptyState::of(int navIndex, std::optional<AppLanguage> language)
{
    const Entry &entry = kEntries.at(navIndex >= 1 && navIndex <= 5 ? std::size_t(navIndex) : 0);
    const auto column = std::size_t(textColumn(language));
    return {QString::fromLatin1(entry.animation), QString::fromUtf8(entry.titles.at(column)),
            QString::fromUtf8(entry.hints.at(column))};
}

} // namespace lanmere
