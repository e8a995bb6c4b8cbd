#pragma once

#include <QString>

namespace lanmere {

// What the meeting page shows for a failed request: the server's message, a few of them
// reworded for the user, or the caller's fallback when the server said nothing.
namespace meeting_error_text {

inline const QString kLoadFailed = QStringLiteral("加载会议失败");
inline const QString kTokenFailed = QStringLiteral("音视频凭证获取失败，正在重试");
inline const QString kJoinFailed = QStringLiteral("加入会议失败");
inline const QString kLeaveFailed = QStringLiteral("离开会议失败");
inline const QString kEndFailed = QStringLiteral("结束会议失败");

QString friendly(const QString &message, const QString &fallback);

} // namespace meeting_error_text

} // namespace lanmere
