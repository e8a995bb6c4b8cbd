<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name></name>
    <message id="app_name">
        <source>Lanmere</source>
        <translation>Lanmere</translation>
    </message>
    <message id="confirm">
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message id="cancel">
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message id="save">
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message id="delete">
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message id="edit">
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message id="done">
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message id="search">
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message id="loading">
        <source>加载中...</source>
        <translation>Loading...</translation>
    </message>
    <message id="retry">
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message id="error">
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message id="success">
        <source>成功</source>
        <translation>Success</translation>
    </message>
    <message id="failed">
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message id="copy">
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message id="share">
        <source>分享</source>
        <translation>Share</translation>
    </message>
    <message id="more">
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message id="close">
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message id="back">
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message id="next">
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message id="submit">
        <source>提交</source>
        <translation>Submit</translation>
    </message>
    <message id="send">
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message id="tab_chat">
        <source>聊天</source>
        <translation>Chats</translation>
    </message>
    <message id="tab_contacts">
        <source>联系人</source>
        <translation>Contacts</translation>
    </message>
    <message id="tab_portal">
        <source>网站</source>
        <translation>Web</translation>
    </message>
    <message id="tab_discover">
        <source>发现</source>
        <translation>Discover</translation>
    </message>
    <message id="tab_square">
        <source>广场</source>
        <translation>Square</translation>
    </message>
    <message id="tab_me">
        <source>我的</source>
        <translation>Me</translation>
    </message>
    <message id="chats">
        <source>聊天</source>
        <translation>Chats</translation>
    </message>
    <message id="message">
        <source>消息</source>
        <translation>Message</translation>
    </message>
    <message id="groups">
        <source>群组</source>
        <translation>Groups</translation>
    </message>
    <message id="channels">
        <source>频道</source>
        <translation>Channels</translation>
    </message>
    <message id="messages">
        <source>消息</source>
        <translation>Messages</translation>
    </message>
    <message id="new_chat">
        <source>新建聊天</source>
        <translation>New Chat</translation>
    </message>
    <message id="new_group">
        <source>新建群组</source>
        <translation>New Group</translation>
    </message>
    <message id="new_channel">
        <source>新建频道</source>
        <translation>New Channel</translation>
    </message>
    <message id="type_message">
        <source>输入消息</source>
        <translation>Type a message</translation>
    </message>
    <message id="send_first_message">
        <source>发送第一条消息吧</source>
        <translation>Send the first message</translation>
    </message>
    <message id="no_messages">
        <source>暂无消息</source>
        <translation>No messages yet</translation>
    </message>
    <message id="message_deleted">
        <source>消息已删除</source>
        <translation>Message deleted</translation>
    </message>
    <message id="photo">
        <source>照片</source>
        <translation>Photo</translation>
    </message>
    <message id="video">
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message id="voice">
        <source>语音</source>
        <translation>Voice</translation>
    </message>
    <message id="file">
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message id="sticker">
        <source>贴纸</source>
        <translation>Sticker</translation>
    </message>
    <message id="reply">
        <source>回复</source>
        <translation>Reply</translation>
    </message>
    <message id="forward">
        <source>转发</source>
        <translation>Forward</translation>
    </message>
    <message id="select_action">
        <source>选择操作</source>
        <translation>Choose an action</translation>
    </message>
    <message id="pin">
        <source>置顶</source>
        <translation>Pin</translation>
    </message>
    <message id="unpin">
        <source>取消置顶</source>
        <translation>Unpin</translation>
    </message>
    <message id="mute">
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message id="unmute">
        <source>取消静音</source>
        <translation>Unmute</translation>
    </message>
    <message id="delete_chat">
        <source>删除聊天</source>
        <translation>Delete Chat</translation>
    </message>
    <message id="clear_history">
        <source>清空聊天记录</source>
        <translation>Clear History</translation>
    </message>
    <message id="typing">
        <source>正在输入...</source>
        <translation>typing...</translation>
    </message>
    <message id="online">
        <source>在线</source>
        <translation>Online</translation>
    </message>
    <message id="offline">
        <source>离线</source>
        <translation>Offline</translation>
    </message>
    <message id="last_seen">
        <source>最近上线</source>
        <translation>Last seen</translation>
    </message>
    <message id="today">
        <source>今天</source>
        <translation>Today</translation>
    </message>
    <message id="yesterday">
        <source>昨天</source>
        <translation>Yesterday</translation>
    </message>
    <message id="read_all">
        <source>全部已读</source>
        <translation>Mark All as Read</translation>
    </message>
    <message id="contacts">
        <source>联系人</source>
        <translation>Contacts</translation>
    </message>
    <message id="add_contact">
        <source>添加联系人</source>
        <translation>Add Contact</translation>
    </message>
    <message id="new_contact">
        <source>新建联系人</source>
        <translation>New Contact</translation>
    </message>
    <message id="contact_info">
        <source>联系人信息</source>
        <translation>Contact Info</translation>
    </message>
    <message id="phone_number">
        <source>手机号</source>
        <translation>Phone</translation>
    </message>
    <message id="username">
        <source>用户名</source>
        <translation>Username</translation>
    </message>
    <message id="username_format_error">
        <source>用户名只能包含英文、数字和下划线</source>
        <translation>Username can only contain letters, digits and underscores</translation>
    </message>
    <message id="username_min_length">
        <source>用户名至少3位</source>
        <translation>Username must be at least 3 characters</translation>
    </message>
    <message id="password_min_length">
        <source>密码至少6位</source>
        <translation>Password must be at least 6 characters</translation>
    </message>
    <message id="bio">
        <source>个人简介</source>
        <translation>Bio</translation>
    </message>
    <message id="common_groups">
        <source>共同群组</source>
        <translation>Groups in Common</translation>
    </message>
    <message id="block">
        <source>屏蔽</source>
        <translation>Block</translation>
    </message>
    <message id="unblock">
        <source>取消拉黑</source>
        <translation>Unblock</translation>
    </message>
    <message id="report">
        <source>举报</source>
        <translation>Report</translation>
    </message>
    <message id="no_contacts_yet">
        <source>还没有联系人</source>
        <translation>No contacts yet</translation>
    </message>
    <message id="click_to_add_friends">
        <source>点击右上角添加新朋友</source>
        <translation>Click the button at the top right to add friends</translation>
    </message>
    <message id="long_time_ago">
        <source>很久以前</source>
        <translation>A long time ago</translation>
    </message>
    <message id="group_info">
        <source>群组信息</source>
        <translation>Group Info</translation>
    </message>
    <message id="channel_info">
        <source>频道信息</source>
        <translation>Channel Info</translation>
    </message>
    <message id="members">
        <source>成员</source>
        <translation>Members</translation>
    </message>
    <message id="admins">
        <source>管理员</source>
        <translation>Admins</translation>
    </message>
    <message id="add_members">
        <source>添加成员</source>
        <translation>Add Members</translation>
    </message>
    <message id="remove_member">
        <source>移除成员</source>
        <translation>Remove Member</translation>
    </message>
    <message id="leave_group">
        <source>退出群组</source>
        <translation>Leave Group</translation>
    </message>
    <message id="leave_channel">
        <source>退出频道</source>
        <translation>Leave Channel</translation>
    </message>
    <message id="delete_group">
        <source>删除群组</source>
        <translation>Delete Group</translation>
    </message>
    <message id="delete_channel">
        <source>删除频道</source>
        <translation>Delete Channel</translation>
    </message>
    <message id="group_name">
        <source>群组名称</source>
        <translation>Group Name</translation>
    </message>
    <message id="channel_name">
        <source>频道名称</source>
        <translation>Channel Name</translation>
    </message>
    <message id="description">
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message id="invite_link">
        <source>邀请链接</source>
        <translation>Invite Link</translation>
    </message>
    <message id="copy_link">
        <source>复制链接</source>
        <translation>Copy Link</translation>
    </message>
    <message id="permissions">
        <source>权限</source>
        <translation>Permissions</translation>
    </message>
    <message id="notifications">
        <source>通知</source>
        <translation>Notifications</translation>
    </message>
    <message id="square">
        <source>广场</source>
        <translation>Square</translation>
    </message>
    <message id="moments">
        <source>动态</source>
        <translation>Moments</translation>
    </message>
    <message id="discover_title">
        <source>发现</source>
        <translation>Discover</translation>
    </message>
    <message id="portal_open">
        <source>打开网站</source>
        <translation>Open Website</translation>
    </message>
    <message id="portal_open_hint">
        <source>点击在浏览器中打开</source>
        <translation>Click to open it in your browser</translation>
    </message>
    <message id="portal_external_hint">
        <source>该网站将在系统浏览器中打开</source>
        <translation>This website opens in your system browser</translation>
    </message>
    <message id="portal_unavailable">
        <source>该栏目暂未开放</source>
        <translation>This section is not open yet</translation>
    </message>
    <message id="portal_disabled_hint">
        <source>后台未开启该栏目，或尚未配置可访问的网址</source>
        <translation>This section is turned off, or no website address has been set up for it</translation>
    </message>
    <message id="discover_subtitle">
        <source>探索更多精彩内容</source>
        <translation>Explore more</translation>
    </message>
    <message id="discover_demo_notice">
        <source>以下为演示内容</source>
        <translation>The items below are for demonstration only</translation>
    </message>
    <message id="discover_open">
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message id="discover_demo_tag">
        <source>演示</source>
        <translation>Demo</translation>
    </message>
    <message id="discover_live_tag">
        <source>已上线</source>
        <translation>Live</translation>
    </message>
    <message id="discover_empty">
        <source>暂无内容</source>
        <translation>Nothing here yet</translation>
    </message>
    <message id="new_post">
        <source>发布动态</source>
        <translation>New Post</translation>
    </message>
    <message id="like">
        <source>赞</source>
        <translation>Like</translation>
    </message>
    <message id="comment">
        <source>评论</source>
        <translation>Comment</translation>
    </message>
    <message id="comments">
        <source>评论</source>
        <translation>Comments</translation>
    </message>
    <message id="write_comment">
        <source>写评论...</source>
        <translation>Write a comment...</translation>
    </message>
    <message id="no_moments">
        <source>暂无动态</source>
        <translation>No moments yet</translation>
    </message>
    <message id="settings">
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message id="profile">
        <source>个人资料</source>
        <translation>Profile</translation>
    </message>
    <message id="edit_profile">
        <source>编辑资料</source>
        <translation>Edit Profile</translation>
    </message>
    <message id="nickname">
        <source>昵称</source>
        <translation>Nickname</translation>
    </message>
    <message id="avatar">
        <source>头像</source>
        <translation>Avatar</translation>
    </message>
    <message id="account">
        <source>账户</source>
        <translation>Account</translation>
    </message>
    <message id="privacy">
        <source>隐私</source>
        <translation>Privacy</translation>
    </message>
    <message id="security">
        <source>安全</source>
        <translation>Security</translation>
    </message>
    <message id="notification_settings">
        <source>通知和声音</source>
        <translation>Notifications and Sounds</translation>
    </message>
    <message id="chat_settings">
        <source>聊天设置</source>
        <translation>Chat Settings</translation>
    </message>
    <message id="data_storage">
        <source>数据和存储</source>
        <translation>Data and Storage</translation>
    </message>
    <message id="language">
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message id="appearance">
        <source>外观</source>
        <translation>Appearance</translation>
    </message>
    <message id="dark_mode">
        <source>深色模式</source>
        <translation>Dark</translation>
    </message>
    <message id="light_mode">
        <source>浅色模式</source>
        <translation>Light</translation>
    </message>
    <message id="system_mode">
        <source>跟随系统</source>
        <translation>System</translation>
    </message>
    <message id="font_size">
        <source>字体大小</source>
        <translation>Font Size</translation>
    </message>
    <message id="chat_background">
        <source>聊天背景</source>
        <translation>Chat Background</translation>
    </message>
    <message id="stickers_emoji">
        <source>贴纸和表情</source>
        <translation>Stickers and Emoji</translation>
    </message>
    <message id="devices">
        <source>设备</source>
        <translation>Devices</translation>
    </message>
    <message id="faq">
        <source>常见问题</source>
        <translation>FAQ</translation>
    </message>
    <message id="about">
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message id="version">
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message id="logout">
        <source>退出登录</source>
        <translation>Log Out</translation>
    </message>
    <message id="logout_confirm">
        <source>确定要退出登录吗？</source>
        <translation>Are you sure you want to log out?</translation>
    </message>
    <message id="delete_account">
        <source>注销账号</source>
        <translation>Delete Account</translation>
    </message>
    <message id="login">
        <source>登录</source>
        <translation>Log In</translation>
    </message>
    <message id="register">
        <source>注册</source>
        <translation>Register</translation>
    </message>
    <message id="no_account_yet">
        <source>还没有账号？</source>
        <translation>Don&apos;t have an account?</translation>
    </message>
    <message id="login_to_account">
        <source>登录您的账号</source>
        <translation>Log in to your account</translation>
    </message>
    <message id="register_account">
        <source>注册账号</source>
        <translation>Register Account</translation>
    </message>
    <message id="username_label">
        <source>用户名</source>
        <translation>Username</translation>
    </message>
    <message id="password_label">
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message id="confirm_password">
        <source>确认密码</source>
        <translation>Confirm Password</translation>
    </message>
    <message id="nickname_label">
        <source>昵称</source>
        <translation>Nickname</translation>
    </message>
    <message id="next_step">
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message id="complete_register">
        <source>完成注册</source>
        <translation>Complete Registration</translation>
    </message>
    <message id="register_now">
        <source>立即注册</source>
        <translation>Register now</translation>
    </message>
    <message id="login_now">
        <source>立即登录</source>
        <translation>Log in now</translation>
    </message>
    <message id="create_account">
        <source>创建账号</source>
        <translation>Create Account</translation>
    </message>
    <message id="setup_account_password">
        <source>设置账号和密码</source>
        <translation>Set up your username and password</translation>
    </message>
    <message id="complete_profile">
        <source>完善资料</source>
        <translation>Complete Your Profile</translation>
    </message>
    <message id="setup_nickname_avatar">
        <source>设置昵称和头像</source>
        <translation>Choose a nickname and an avatar</translation>
    </message>
    <message id="agree_terms_prefix">
        <source>我已阅读并同意</source>
        <translation>I have read and agree to</translation>
    </message>
    <message id="please_agree_terms">
        <source>请先阅读并同意用户协议和隐私政策</source>
        <translation>Please read and agree to the User Agreement and Privacy Policy first</translation>
    </message>
    <message id="please_enter_username">
        <source>请输入用户名</source>
        <translation>Please enter your username</translation>
    </message>
    <message id="please_enter_password">
        <source>请输入密码</source>
        <translation>Please enter your password</translation>
    </message>
    <message id="please_enter_nickname">
        <source>请输入昵称</source>
        <translation>Please enter a nickname</translation>
    </message>
    <message id="password_not_match">
        <source>两次输入的密码不一致</source>
        <translation>The passwords do not match</translation>
    </message>
    <message id="username_already_used">
        <source>用户名已被使用</source>
        <translation>This username is already taken</translation>
    </message>
    <message id="call">
        <source>通话</source>
        <translation>Call</translation>
    </message>
    <message id="voice_call">
        <source>语音通话</source>
        <translation>Voice Call</translation>
    </message>
    <message id="video_call">
        <source>视频通话</source>
        <translation>Video Call</translation>
    </message>
    <message id="incoming_call">
        <source>来电</source>
        <translation>Incoming Call</translation>
    </message>
    <message id="outgoing_call">
        <source>呼出通话</source>
        <translation>Outgoing Call</translation>
    </message>
    <message id="call_ended">
        <source>通话已结束</source>
        <translation>Call Ended</translation>
    </message>
    <message id="call_declined">
        <source>通话已拒绝</source>
        <translation>Call Declined</translation>
    </message>
    <message id="call_missed">
        <source>未接来电</source>
        <translation>Missed Call</translation>
    </message>
    <message id="calling">
        <source>正在呼叫...</source>
        <translation>Calling...</translation>
    </message>
    <message id="connecting">
        <source>连接中...</source>
        <translation>Connecting...</translation>
    </message>
    <message id="ringing">
        <source>响铃中...</source>
        <translation>Ringing...</translation>
    </message>
    <message id="end_call">
        <source>挂断</source>
        <translation>End Call</translation>
    </message>
    <message id="answer">
        <source>接听</source>
        <translation>Answer</translation>
    </message>
    <message id="decline">
        <source>拒绝</source>
        <translation>Decline</translation>
    </message>
    <message id="muted">
        <source>已静音</source>
        <translation>Muted</translation>
    </message>
    <message id="speaker">
        <source>扬声器</source>
        <translation>Speaker</translation>
    </message>
    <message id="camera">
        <source>摄像头</source>
        <translation>Camera</translation>
    </message>
    <message id="switch_camera">
        <source>切换摄像头</source>
        <translation>Switch Camera</translation>
    </message>
    <message id="save_as">
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message id="show_in_folder">
        <source>在文件夹中显示</source>
        <translation>Show in Folder</translation>
    </message>
    <message id="open_with">
        <source>打开方式</source>
        <translation>Open With</translation>
    </message>
    <message id="download">
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message id="downloading">
        <source>下载中...</source>
        <translation>Downloading...</translation>
    </message>
    <message id="downloaded">
        <source>已下载</source>
        <translation>Downloaded</translation>
    </message>
    <message id="file_saved">
        <source>文件已保存</source>
        <translation>File saved</translation>
    </message>
    <message id="save_failed">
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
    <message id="permission_required">
        <source>需要权限</source>
        <translation>Permission Required</translation>
    </message>
    <message id="microphone_permission">
        <source>需要麦克风权限</source>
        <translation>Microphone access is required</translation>
    </message>
    <message id="camera_permission">
        <source>需要摄像头权限</source>
        <translation>Camera access is required</translation>
    </message>
    <message id="storage_permission">
        <source>需要存储权限</source>
        <translation>Storage access is required</translation>
    </message>
    <message id="notification_permission">
        <source>需要通知权限</source>
        <translation>Notification permission is required</translation>
    </message>
    <message id="go_to_settings">
        <source>前往设置</source>
        <translation>Go to Settings</translation>
    </message>
    <message id="network_error">
        <source>网络错误</source>
        <translation>Network error</translation>
    </message>
    <message id="server_error">
        <source>服务器错误</source>
        <translation>Server error</translation>
    </message>
    <message id="timeout_error">
        <source>请求超时</source>
        <translation>The request timed out</translation>
    </message>
    <message id="unknown_error">
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message id="no_internet">
        <source>无网络连接</source>
        <translation>No internet connection</translation>
    </message>
    <message id="session_expired">
        <source>登录已过期，请重新登录</source>
        <translation>Your session has expired. Please log in again.</translation>
    </message>
    <message id="just_now">
        <source>刚刚</source>
        <translation>just now</translation>
    </message>
    <message id="minutes_ago">
        <source>分钟前</source>
        <translation>minutes ago</translation>
    </message>
    <message id="hours_ago">
        <source>小时前</source>
        <translation>hours ago</translation>
    </message>
    <message id="days_ago">
        <source>天前</source>
        <translation>days ago</translation>
    </message>
    <message id="set_new_photo">
        <source>设置新照片</source>
        <translation>Set New Photo</translation>
    </message>
    <message id="name">
        <source>名字</source>
        <translation>Name</translation>
    </message>
    <message id="enter_your_name">
        <source>输入你的名字。</source>
        <translation>Enter your name.</translation>
    </message>
    <message id="username_hint">
        <source>你可以选择一个用户名，这样其他人就能通过用户名找到你。

可使用 a-z、0-9 和下划线，最短 5 个字符。</source>
        <translation>You can choose a username so others can find you.

You can use a-z, 0-9 and underscores. Minimum 5 characters.</translation>
    </message>
    <message id="bio_hint">
        <source>添加关于你自己的介绍。</source>
        <translation>Add a few words about yourself.</translation>
    </message>
    <message id="no_phone_bound">
        <source>未绑定手机号</source>
        <translation>No phone number linked</translation>
    </message>
    <message id="bind">
        <source>绑定</source>
        <translation>Link</translation>
    </message>
    <message id="change">
        <source>更换</source>
        <translation>Change</translation>
    </message>
    <message id="your_color">
        <source>您的颜色</source>
        <translation>Your Color</translation>
    </message>
    <message id="qr_code">
        <source>二维码</source>
        <translation>QR Code</translation>
    </message>
    <message id="invite_friends">
        <source>邀请朋友</source>
        <translation>Invite Friends</translation>
    </message>
    <message id="my_qr_code">
        <source>我的二维码</source>
        <translation>My QR Code</translation>
    </message>
    <message id="scan_to_add_friend">
        <source>扫一扫上面的二维码，加我为好友</source>
        <translation>Scan the QR code above to add me as a friend</translation>
    </message>
    <message id="save_image">
        <source>保存图片</source>
        <translation>Save Image</translation>
    </message>
    <message id="username_copied">
        <source>用户名已复制</source>
        <translation>Username copied</translation>
    </message>
    <message id="upload_avatar_failed">
        <source>上传头像失败</source>
        <translation>Failed to upload the avatar</translation>
    </message>
    <message id="avatar_deleted">
        <source>头像已删除</source>
        <translation>Avatar deleted</translation>
    </message>
    <message id="link_copied">
        <source>链接已复制</source>
        <translation>Link copied</translation>
    </message>
    <message id="verify_username_first">
        <source>请先验证用户名</source>
        <translation>Please check the username first</translation>
    </message>
    <message id="confirm_change_username">
        <source>确定要修改用户名吗？</source>
        <translation>Are you sure you want to change your username?</translation>
    </message>
    <message id="confirm_change">
        <source>确认修改</source>
        <translation>Confirm Change</translation>
    </message>
    <message id="change_phone">
        <source>更换手机号</source>
        <translation>Change Phone Number</translation>
    </message>
    <message id="verify_new_phone">
        <source>验证新手机号</source>
        <translation>Verify New Phone Number</translation>
    </message>
    <message id="take_photo">
        <source>拍照</source>
        <translation>Take Photo</translation>
    </message>
    <message id="gallery">
        <source>相册</source>
        <translation>Gallery</translation>
    </message>
    <message id="delete_photo">
        <source>删除照片</source>
        <translation>Delete Photo</translation>
    </message>
    <message id="crop_avatar">
        <source>裁剪头像</source>
        <translation>Crop Avatar</translation>
    </message>
    <message id="notifications_and_sounds">
        <source>通知和声音</source>
        <translation>Notifications and Sounds</translation>
    </message>
    <message id="message_notifications">
        <source>消息通知</source>
        <translation>Message Notifications</translation>
    </message>
    <message id="private_messages">
        <source>私聊消息</source>
        <translation>Private Messages</translation>
    </message>
    <message id="group_messages">
        <source>群组消息</source>
        <translation>Group Messages</translation>
    </message>
    <message id="channel_messages">
        <source>频道消息</source>
        <translation>Channel Messages</translation>
    </message>
    <message id="moment_notifications">
        <source>动态通知</source>
        <translation>Moment Notifications</translation>
    </message>
    <message id="likes_comments_replies">
        <source>点赞、评论、回复通知</source>
        <translation>Likes, comments, replies</translation>
    </message>
    <message id="notification_content">
        <source>通知内容</source>
        <translation>Notification Content</translation>
    </message>
    <message id="show_message_preview">
        <source>显示消息预览</source>
        <translation>Show Message Preview</translation>
    </message>
    <message id="show_message_in_notification">
        <source>在通知中显示消息内容</source>
        <translation>Show message content in notifications</translation>
    </message>
    <message id="sound_and_vibration">
        <source>声音和振动</source>
        <translation>Sound and Vibration</translation>
    </message>
    <message id="notification_sound">
        <source>通知声音</source>
        <translation>Notification Sound</translation>
    </message>
    <message id="alert_tone">
        <source>提示音</source>
        <translation>Alert Tone</translation>
    </message>
    <message id="moment_sound">
        <source>动态声音</source>
        <translation>Moment Sound</translation>
    </message>
    <message id="vibration">
        <source>振动</source>
        <translation>Vibration</translation>
    </message>
    <message id="in_app_notifications">
        <source>应用内通知</source>
        <translation>In-App Notifications</translation>
    </message>
    <message id="in_app_sound">
        <source>应用内声音</source>
        <translation>In-App Sound</translation>
    </message>
    <message id="in_app_vibration">
        <source>应用内振动</source>
        <translation>In-App Vibration</translation>
    </message>
    <message id="reset_all_notification_settings">
        <source>重置所有通知设置</source>
        <translation>Reset All Notification Settings</translation>
    </message>
    <message id="select_alert_tone">
        <source>选择提示音</source>
        <translation>Select Alert Tone</translation>
    </message>
    <message id="tap_to_preview">
        <source>点击播放预览</source>
        <translation>Tap to preview</translation>
    </message>
    <message id="reset_to_default">
        <source>已重置为默认设置</source>
        <translation>Reset to default</translation>
    </message>
    <message id="confirm_reset_notifications">
        <source>确定要将所有通知设置恢复为默认值吗？</source>
        <translation>Are you sure you want to reset all notification settings to default?</translation>
    </message>
    <message id="reset">
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message id="data_and_storage">
        <source>数据和存储</source>
        <translation>Data and Storage</translation>
    </message>
    <message id="storage">
        <source>存储</source>
        <translation>Storage</translation>
    </message>
    <message id="used_storage_space">
        <source>已使用存储空间</source>
        <translation>Storage Used</translation>
    </message>
    <message id="manage_storage_space">
        <source>管理存储空间</source>
        <translation>Manage Storage</translation>
    </message>
    <message id="clear_cache">
        <source>清除缓存</source>
        <translation>Clear Cache</translation>
    </message>
    <message id="calculating">
        <source>计算中...</source>
        <translation>Calculating...</translation>
    </message>
    <message id="auto_download_media">
        <source>自动下载媒体</source>
        <translation>Auto-Download Media</translation>
    </message>
    <message id="images">
        <source>图片</source>
        <translation>Images</translation>
    </message>
    <message id="videos">
        <source>视频</source>
        <translation>Videos</translation>
    </message>
    <message id="files">
        <source>文件</source>
        <translation>Files</translation>
    </message>
    <message id="cache">
        <source>缓存</source>
        <translation>Cache</translation>
    </message>
    <message id="auto_download_hint">
        <source>选择是否在 Wi-Fi 和移动网络下自动下载媒体文件</source>
        <translation>Choose whether media downloads automatically on Wi-Fi and mobile networks</translation>
    </message>
    <message id="network">
        <source>网络</source>
        <translation>Network</translation>
    </message>
    <message id="when_using_wifi">
        <source>使用 Wi-Fi 时</source>
        <translation>When using Wi-Fi</translation>
    </message>
    <message id="when_using_mobile">
        <source>使用移动网络时</source>
        <translation>When using mobile data</translation>
    </message>
    <message id="when_roaming">
        <source>使用漫游时</source>
        <translation>When roaming</translation>
    </message>
    <message id="download_all_media">
        <source>下载所有媒体</source>
        <translation>Download All Media</translation>
    </message>
    <message id="download_images_only">
        <source>仅下载图片</source>
        <translation>Download Images Only</translation>
    </message>
    <message id="download_small_files_only">
        <source>仅下载小文件</source>
        <translation>Download Small Files Only</translation>
    </message>
    <message id="no_download">
        <source>不下载</source>
        <translation>No Download</translation>
    </message>
    <message id="save_settings">
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message id="save_to_gallery">
        <source>保存到相册</source>
        <translation>Save to Gallery</translation>
    </message>
    <message id="auto_save_to_gallery">
        <source>自动将收到的图片和视频保存到相册</source>
        <translation>Automatically save received photos and videos to the gallery</translation>
    </message>
    <message id="data_usage">
        <source>数据使用</source>
        <translation>Data Usage</translation>
    </message>
    <message id="network_usage_stats">
        <source>网络使用统计</source>
        <translation>Network Usage</translation>
    </message>
    <message id="sent">
        <source>发送</source>
        <translation>Sent</translation>
    </message>
    <message id="received">
        <source>接收</source>
        <translation>Received</translation>
    </message>
    <message id="reset_network_usage">
        <source>重置网络使用统计</source>
        <translation>Reset Network Usage</translation>
    </message>
    <message id="cache_cleared">
        <source>缓存已清除</source>
        <translation>Cache cleared</translation>
    </message>
    <message id="clear_failed">
        <source>清除失败</source>
        <translation>Failed to clear</translation>
    </message>
    <message id="confirm_clear_cache">
        <source>确定要清除所有缓存数据吗？

这将删除临时文件，但不会影响你的聊天记录。</source>
        <translation>Are you sure you want to clear all cache?

This will delete temporary files but won&apos;t affect your chat history.</translation>
    </message>
    <message id="total">
        <source>总计</source>
        <translation>Total</translation>
    </message>
    <message id="last_reset">
        <source>上次重置</source>
        <translation>Last Reset</translation>
    </message>
    <message id="never_reset">
        <source>从未重置</source>
        <translation>Never reset</translation>
    </message>
    <message id="sent_data">
        <source>发送数据</source>
        <translation>Data Sent</translation>
    </message>
    <message id="received_data">
        <source>接收数据</source>
        <translation>Data Received</translation>
    </message>
    <message id="stats_reset">
        <source>统计已重置</source>
        <translation>Statistics reset</translation>
    </message>
    <message id="confirm_reset_stats">
        <source>确定要重置网络使用统计吗？这将清除所有已记录的流量数据。</source>
        <translation>Are you sure you want to reset network usage? This clears all recorded traffic data.</translation>
    </message>
    <message id="other_files">
        <source>其他文件</source>
        <translation>Other Files</translation>
    </message>
    <message id="clear_all_cache">
        <source>清除所有缓存</source>
        <translation>Clear All Cache</translation>
    </message>
    <message id="reset_data_stats">
        <source>重置数据统计</source>
        <translation>Reset Data Statistics</translation>
    </message>
    <message id="current_device">
        <source>当前设备</source>
        <translation>Current Device</translation>
    </message>
    <message id="link_new_device">
        <source>链接新设备</source>
        <translation>Link New Device</translation>
    </message>
    <message id="scan_qr_code">
        <source>扫描二维码</source>
        <translation>Scan QR Code</translation>
    </message>
    <message id="login_to_other_device">
        <source>登录到其他设备</source>
        <translation>Log in to another device</translation>
    </message>
    <message id="scan_qr_code_hint">
        <source>在其他设备上打开应用，点击&quot;扫描二维码&quot;即可快速登录。</source>
        <translation>Open Lanmere on another device and tap &quot;Scan QR Code&quot; to log in quickly.</translation>
    </message>
    <message id="active_sessions">
        <source>活跃会话</source>
        <translation>Active Sessions</translation>
    </message>
    <message id="devices_count">
        <source>台设备</source>
        <translation>devices</translation>
    </message>
    <message id="no_other_devices">
        <source>暂无其他设备登录</source>
        <translation>No other devices logged in</translation>
    </message>
    <message id="suspicious_device_hint">
        <source>如果你发现了可疑的设备登录，可以终止该设备的会话以保护账号安全。</source>
        <translation>If you notice a suspicious login, you can terminate that device&apos;s session to protect your account.</translation>
    </message>
    <message id="terminate_all_other_devices">
        <source>终止所有其他设备</source>
        <translation>Terminate All Other Devices</translation>
    </message>
    <message id="confirm_terminate_all">
        <source>确定要终止所有其他设备的会话吗？这将使其他设备上的登录失效。</source>
        <translation>Are you sure you want to terminate all other sessions? This will log out all other devices.</translation>
    </message>
    <message id="terminate_all">
        <source>终止全部</source>
        <translation>Terminate All</translation>
    </message>
    <message id="all_devices_terminated">
        <source>已终止所有其他设备</source>
        <translation>All other devices terminated</translation>
    </message>
    <message id="logging_out">
        <source>正在退出...</source>
        <translation>Logging out...</translation>
    </message>
    <message id="confirm_logout">
        <source>确定要离开吗？</source>
        <translation>Are you sure you want to leave?</translation>
    </message>
    <message id="logout_hint">
        <source>退出后需要重新登录才能使用</source>
        <translation>You will need to log in again to use the app</translation>
    </message>
    <message id="terminate_device_session">
        <source>终止设备会话</source>
        <translation>Terminate Device Session</translation>
    </message>
    <message id="confirm_terminate_device">
        <source>确定要终止该设备的会话吗？</source>
        <translation>Are you sure you want to terminate this device session?</translation>
    </message>
    <message id="device_session_terminated">
        <source>设备会话已终止</source>
        <translation>Device session terminated</translation>
    </message>
    <message id="operation_failed">
        <source>操作失败</source>
        <translation>Operation failed</translation>
    </message>
    <message id="terminate">
        <source>终止</source>
        <translation>Terminate</translation>
    </message>
    <message id="scan_function">
        <source>扫一扫</source>
        <translation>Scan</translation>
    </message>
    <message id="developing">
        <source>功能开发中</source>
        <translation>Coming soon</translation>
    </message>
    <message id="installed">
        <source>已安装</source>
        <translation>Installed</translation>
    </message>
    <message id="discover_more">
        <source>发现更多</source>
        <translation>Discover More</translation>
    </message>
    <message id="recently_used">
        <source>最近使用</source>
        <translation>Recently Used</translation>
    </message>
    <message id="no_sticker_packs">
        <source>还没有安装贴纸包</source>
        <translation>No sticker packs installed yet</translation>
    </message>
    <message id="go_discover">
        <source>去发现更多</source>
        <translation>Browse sticker packs</translation>
    </message>
    <message id="sticker_settings">
        <source>贴纸设置</source>
        <translation>Sticker Settings</translation>
    </message>
    <message id="show_animation_on_send">
        <source>发送贴纸时显示动画</source>
        <translation>Show animation when sending stickers</translation>
    </message>
    <message id="auto_play_stickers">
        <source>自动播放动态贴纸</source>
        <translation>Auto-play animated stickers</translation>
    </message>
    <message id="emoji_suggestions">
        <source>表情包建议</source>
        <translation>Emoji suggestions</translation>
    </message>
    <message id="available">
        <source>可安装</source>
        <translation>Available</translation>
    </message>
    <message id="all_packs_installed">
        <source>已安装全部贴纸包</source>
        <translation>All sticker packs are installed</translation>
    </message>
    <message id="create_sticker_pack">
        <source>新建贴纸包</source>
        <translation>Create Sticker Pack</translation>
    </message>
    <message id="create_sticker_hint">
        <source>使用照片创建专属贴纸</source>
        <translation>Make your own stickers from photos</translation>
    </message>
    <message id="stickers_count">
        <source>个贴纸</source>
        <translation>stickers</translation>
    </message>
    <message id="built_in">
        <source>内置</source>
        <translation>Built-in</translation>
    </message>
    <message id="install">
        <source>安装</source>
        <translation>Install</translation>
    </message>
    <message id="preview">
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message id="uninstall">
        <source>卸载</source>
        <translation>Uninstall</translation>
    </message>
    <message id="faq_title">
        <source>常见问题</source>
        <translation>FAQ</translation>
    </message>
    <message id="search_question">
        <source>搜索问题...</source>
        <translation>Search questions...</translation>
    </message>
    <message id="no_questions_found">
        <source>未找到相关问题</source>
        <translation>No questions found</translation>
    </message>
    <message id="contact_support_for_help">
        <source>联系客服获取帮助</source>
        <translation>Contact support for help</translation>
    </message>
    <message id="contact_support">
        <source>联系客服</source>
        <translation>Contact Support</translation>
    </message>
    <message id="support_description">
        <source>在线客服或 QQ 客服，我们将尽快为您解答</source>
        <translation>Online or QQ support, we&apos;ll get back to you soon</translation>
    </message>
    <message id="online_support">
        <source>在线客服</source>
        <translation>Online Support</translation>
    </message>
    <message id="online_support_hint">
        <source>点击打开Lanmere客服系统，在线沟通</source>
        <translation>Click to open support chat</translation>
    </message>
    <message id="qq_support">
        <source>QQ 客服</source>
        <translation>QQ Support</translation>
    </message>
    <message id="questions_count">
        <source>个问题</source>
        <translation>questions</translation>
    </message>
    <message id="thank_you_feedback">
        <source>感谢您的反馈！</source>
        <translation>Thank you for your feedback!</translation>
    </message>
    <message id="was_this_helpful">
        <source>这个回答对您有帮助吗？</source>
        <translation>Was this helpful?</translation>
    </message>
    <message id="helpful">
        <source>有帮助</source>
        <translation>Helpful</translation>
    </message>
    <message id="not_helpful">
        <source>没帮助</source>
        <translation>Not Helpful</translation>
    </message>
    <message id="select_chat">
        <source>选择聊天</source>
        <translation>Select Chats</translation>
    </message>
    <message id="selected_count">
        <source>已选择</source>
        <translation>selected</translation>
    </message>
    <message id="select_all">
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message id="deselect_all">
        <source>取消全选</source>
        <translation>Deselect All</translation>
    </message>
    <message id="refreshing">
        <source>刷新中...</source>
        <translation>Refreshing...</translation>
    </message>
    <message id="mark_as_read">
        <source>标记已读</source>
        <translation>Mark as Read</translation>
    </message>
    <message id="no_chats">
        <source>暂无聊天</source>
        <translation>No chats yet</translation>
    </message>
    <message id="start_new_chat">
        <source>开始新的聊天</source>
        <translation>Start a new chat</translation>
    </message>
    <message id="delete_chats_confirm">
        <source>确定要删除选中的聊天吗？</source>
        <translation>Delete the selected chats?</translation>
    </message>
    <message id="chat_will_be_removed">
        <source>聊天将从列表中移除</source>
        <translation>The chats will be removed from your list</translation>
    </message>
    <message id="search_user">
        <source>搜索用户</source>
        <translation>Search Users</translation>
    </message>
    <message id="search_user_hint">
        <source>通过用户名或昵称查找用户</source>
        <translation>Find people by username or nickname</translation>
    </message>
    <message id="create_group_hint">
        <source>创建群组，与多位好友一起聊天</source>
        <translation>Chat with several friends at once</translation>
    </message>
    <message id="create_channel_hint">
        <source>创建频道，向订阅者广播消息</source>
        <translation>Broadcast messages to your subscribers</translation>
    </message>
    <message id="scan_qr_code_hint_chat">
        <source>扫描二维码添加好友或加入群组</source>
        <translation>Scan a QR code to add a friend or join a group</translation>
    </message>
    <message id="all">
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message id="remove_from_list">
        <source>从列表中移除</source>
        <translation>Remove from List</translation>
    </message>
    <message id="remove_from_list_hint">
        <source>仅从聊天列表中移除，聊天记录会保留</source>
        <translation>Removes the chat from the list only; its history is kept</translation>
    </message>
    <message id="delete_chat_history">
        <source>删除聊天记录</source>
        <translation>Delete Chat History</translation>
    </message>
    <message id="delete_chat_history_hint">
        <source>删除本地的全部聊天记录，无法恢复</source>
        <translation>Deletes all local chat history; this cannot be undone</translation>
    </message>
    <message id="removed_from_list">
        <source>已从列表中移除</source>
        <translation>Removed from the list</translation>
    </message>
    <message id="confirm_delete_title">
        <source>确认删除</source>
        <translation>Confirm Delete</translation>
    </message>
    <message id="confirm_delete_content">
        <source>确定要删除所有聊天记录吗？

此操作仅删除您本地的记录，对方手机上的聊天记录不会被删除。</source>
        <translation>Are you sure you want to delete all chat history?

This only deletes your local copy. The other party&apos;s history won&apos;t be affected.</translation>
    </message>
    <message id="chat_history_deleted">
        <source>聊天记录已删除</source>
        <translation>Chat history deleted</translation>
    </message>
    <message id="deleted">
        <source>已删除</source>
        <translation>Deleted</translation>
    </message>
    <message id="mark_as_unread">
        <source>标记未读</source>
        <translation>Mark as Unread</translation>
    </message>
    <message id="members_count">
        <source>位成员</source>
        <translation>members</translation>
    </message>
    <message id="subscribers_count">
        <source>位订阅者</source>
        <translation>subscribers</translation>
    </message>
    <message id="new_private_chat">
        <source>新建私聊</source>
        <translation>New Private Chat</translation>
    </message>
    <message id="search_contacts">
        <source>搜索联系人</source>
        <translation>Search contacts</translation>
    </message>
    <message id="no_contacts_found">
        <source>未找到联系人</source>
        <translation>No contacts found</translation>
    </message>
    <message id="open_chat_failed">
        <source>打开聊天失败</source>
        <translation>Failed to open the chat</translation>
    </message>
    <message id="media_message">
        <source>[媒体消息]</source>
        <translation>[Media]</translation>
    </message>
    <message id="last_seen_at">
        <source>最后上线于</source>
        <translation>last seen at</translation>
    </message>
    <message id="about_title">
        <source>关于 Lanmere</source>
        <translation>About Lanmere</translation>
    </message>
    <message id="copyright">
        <source>Lanmere 版权所有</source>
        <translation>© Lanmere. All rights reserved.</translation>
    </message>
    <message id="select_chat_to_start">
        <source>选择一个聊天开始发送消息</source>
        <translation>Select a chat to start messaging</translation>
    </message>
    <message id="press_to_start_chat">
        <source>从左侧列表中选择聊天</source>
        <translation>Choose a chat from the list on the left</translation>
    </message>
    <message id="likes_comments_play_sound">
        <source>点赞、评论时播放声音</source>
        <translation>Play sound for likes and comments</translation>
    </message>
    <message id="view_sent_received_data">
        <source>查看发送和接收的数据量</source>
        <translation>See how much data was sent and received</translation>
    </message>
    <message id="mobile_network">
        <source>移动网络</source>
        <translation>Mobile Network</translation>
    </message>
    <message id="roaming">
        <source>漫游</source>
        <translation>Roaming</translation>
    </message>
    <message id="create">
        <source>创建</source>
        <translation>Create</translation>
    </message>
    <message id="create_group">
        <source>新建群组</source>
        <translation>Create Group</translation>
    </message>
    <message id="create_channel">
        <source>新建频道</source>
        <translation>Create Channel</translation>
    </message>
    <message id="enter_group_name">
        <source>输入群组名称</source>
        <translation>Enter a group name</translation>
    </message>
    <message id="enter_channel_name">
        <source>输入频道名称</source>
        <translation>Enter a channel name</translation>
    </message>
    <message id="select_members">
        <source>选择成员</source>
        <translation>Select Members</translation>
    </message>
    <message id="public_group">
        <source>公开群组</source>
        <translation>Public Group</translation>
    </message>
    <message id="private_group">
        <source>私密群组</source>
        <translation>Private Group</translation>
    </message>
    <message id="public_channel">
        <source>公开频道</source>
        <translation>Public Channel</translation>
    </message>
    <message id="private_channel">
        <source>私密频道</source>
        <translation>Private Channel</translation>
    </message>
    <message id="anyone_can_join">
        <source>任何人都可以搜索并加入</source>
        <translation>Anyone can find and join it</translation>
    </message>
    <message id="invite_only">
        <source>仅限邀请</source>
        <translation>Invite only</translation>
    </message>
    <message id="create_group_failed">
        <source>创建群组失败</source>
        <translation>Failed to create the group</translation>
    </message>
    <message id="create_channel_failed">
        <source>创建频道失败</source>
        <translation>Failed to create the channel</translation>
    </message>
    <message id="no_contacts">
        <source>暂无联系人</source>
        <translation>No contacts</translation>
    </message>
    <message id="add_contacts_first">
        <source>请先添加联系人</source>
        <translation>Add some contacts first</translation>
    </message>
    <message id="clear">
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message id="recently_online">
        <source>最近在线</source>
        <translation>Recently online</translation>
    </message>
    <message id="channel_description_optional">
        <source>频道描述（可选）</source>
        <translation>Channel description (optional)</translation>
    </message>
    <message id="anyone_can_subscribe">
        <source>任何人都可以搜索并订阅</source>
        <translation>Anyone can find and subscribe to it</translation>
    </message>
    <message id="invite_only_subscribe">
        <source>只有被邀请才能订阅，不可被搜索</source>
        <translation>Only invited people can subscribe; it does not show up in search</translation>
    </message>
    <message id="crop_group_avatar">
        <source>裁剪群组头像</source>
        <translation>Crop Group Photo</translation>
    </message>
    <message id="crop_channel_avatar">
        <source>裁剪频道头像</source>
        <translation>Crop Channel Photo</translation>
    </message>
    <message id="search_user_group_channel">
        <source>搜索用户、群组或频道</source>
        <translation>Search users, groups or channels</translation>
    </message>
    <message id="search_user_to_chat">
        <source>搜索用户开始聊天</source>
        <translation>Search for someone to chat with</translation>
    </message>
    <message id="no_need_add_friend">
        <source>无需添加好友，直接发起私聊</source>
        <translation>No need to add them as a friend first</translation>
    </message>
    <message id="also_search_public_groups">
        <source>也可搜索公开群组和频道</source>
        <translation>You can also find public groups and channels</translation>
    </message>
    <message id="search_chats_contacts_messages">
        <source>搜索聊天、联系人和消息</source>
        <translation>Search chats, contacts and messages</translation>
    </message>
    <message id="no_search_results">
        <source>无搜索结果</source>
        <translation>No results</translation>
    </message>
    <message id="chat_history">
        <source>聊天记录</source>
        <translation>Chat History</translation>
    </message>
    <message id="personalization_settings">
        <source>个性化设置</source>
        <translation>Personalization</translation>
    </message>
    <message id="profile_background">
        <source>资料背景</source>
        <translation>Profile Background</translation>
    </message>
    <message id="profile_background_hint">
        <source>其他人查看您的资料时会看到此背景</source>
        <translation>Others see this background when they view your profile</translation>
    </message>
    <message id="nickname_color">
        <source>昵称颜色</source>
        <translation>Name Color</translation>
    </message>
    <message id="nickname_color_hint">
        <source>在群聊和频道中显示的昵称颜色</source>
        <translation>The color of your name in groups and channels</translation>
    </message>
    <message id="user">
        <source>用户</source>
        <translation>User</translation>
    </message>
    <message id="blocked_users">
        <source>已屏蔽用户</source>
        <translation>Blocked Users</translation>
    </message>
    <message id="no_blocked_users">
        <source>没有已屏蔽的用户</source>
        <translation>No blocked users</translation>
    </message>
    <message id="blocked_users_hint">
        <source>被屏蔽的用户将无法向你发送消息</source>
        <translation>Blocked users can&apos;t send you messages</translation>
    </message>
    <message id="confirm_unblock">
        <source>确定要解除对</source>
        <translation>Are you sure you want to unblock</translation>
    </message>
    <message id="unblock_suffix">
        <source>的屏蔽吗？</source>
        <translation>?</translation>
    </message>
    <message id="me">
        <source>我</source>
        <translation>Me</translation>
    </message>
    <message id="publish">
        <source>发布</source>
        <translation>Post</translation>
    </message>
    <message id="share_your_thoughts">
        <source>分享你的想法...</source>
        <translation>Share your thoughts...</translation>
    </message>
    <message id="emoji">
        <source>表情</source>
        <translation>Emoji</translation>
    </message>
    <message id="album">
        <source>相册</source>
        <translation>Album</translation>
    </message>
    <message id="topic">
        <source>话题</source>
        <translation>Topic</translation>
    </message>
    <message id="public_visibility">
        <source>公开</source>
        <translation>Public</translation>
    </message>
    <message id="contacts_visibility">
        <source>仅好友可见</source>
        <translation>Friends Only</translation>
    </message>
    <message id="private_visibility">
        <source>仅自己可见</source>
        <translation>Only Me</translation>
    </message>
    <message id="all_loaded">
        <source>已全部加载</source>
        <translation>Everything is loaded</translation>
    </message>
    <message id="moment_detail">
        <source>动态详情</source>
        <translation>Post Details</translation>
    </message>
    <message id="online_status">
        <source>在线状态</source>
        <translation>Online Status</translation>
    </message>
    <message id="who_can_add_to_group">
        <source>谁可以将你添加到群组</source>
        <translation>Who can add you to groups</translation>
    </message>
    <message id="privacy_hint">
        <source>选择谁可以看到你的在线状态、手机号等信息</source>
        <translation>Choose who can see your online status, phone number, etc.</translation>
    </message>
    <message id="two_step_verification">
        <source>两步验证</source>
        <translation>Two-Step Verification</translation>
    </message>
    <message id="add_extra_protection">
        <source>为账号添加额外保护</source>
        <translation>Add extra protection to your account</translation>
    </message>
    <message id="biometric_unlock">
        <source>面容/指纹解锁</source>
        <translation>Face/Fingerprint Unlock</translation>
    </message>
    <message id="use_biometric_to_unlock">
        <source>使用生物识别解锁应用</source>
        <translation>Use biometrics to unlock app</translation>
    </message>
    <message id="app_lock_password">
        <source>应用锁定密码</source>
        <translation>App Lock Password</translation>
    </message>
    <message id="set">
        <source>已设置</source>
        <translation>Set</translation>
    </message>
    <message id="not_set">
        <source>未设置</source>
        <translation>Not Set</translation>
    </message>
    <message id="auto_lock">
        <source>自动锁定</source>
        <translation>Auto Lock</translation>
    </message>
    <message id="auto_delete_account">
        <source>账号自动注销</source>
        <translation>Auto-Delete Account</translation>
    </message>
    <message id="auto_delete_hint">
        <source>如果你在此期间未登录过，账号将被自动删除</source>
        <translation>If you don&apos;t log in during this period, your account will be deleted</translation>
    </message>
    <message id="delete_my_account">
        <source>删除我的账号</source>
        <translation>Delete My Account</translation>
    </message>
    <message id="message_preview">
        <source>消息预览</source>
        <translation>Message Preview</translation>
    </message>
    <message id="link_preview">
        <source>链接预览</source>
        <translation>Link Preview</translation>
    </message>
    <message id="show_link_preview_in_message">
        <source>在消息中显示网页预览</source>
        <translation>Show web page previews in messages</translation>
    </message>
    <message id="small">
        <source>小</source>
        <translation>Small</translation>
    </message>
    <message id="large">
        <source>大</source>
        <translation>Large</translation>
    </message>
    <message id="media">
        <source>媒体</source>
        <translation>Media</translation>
    </message>
    <message id="custom_chat_background">
        <source>自定义聊天背景</source>
        <translation>Custom</translation>
    </message>
    <message id="bubble_color">
        <source>气泡颜色</source>
        <translation>Bubble Color</translation>
    </message>
    <message id="default">
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message id="auto_download_images">
        <source>自动下载图片</source>
        <translation>Auto-download images</translation>
    </message>
    <message id="auto_download_videos">
        <source>自动下载视频</source>
        <translation>Auto-download videos</translation>
    </message>
    <message id="auto_play_gif">
        <source>自动播放GIF</source>
        <translation>Auto-play GIFs</translation>
    </message>
    <message id="auto_play_animated_stickers">
        <source>自动播放动态贴纸</source>
        <translation>Auto-play animated stickers</translation>
    </message>
    <message id="sticker_suggestions">
        <source>贴纸建议</source>
        <translation>Sticker suggestions</translation>
    </message>
    <message id="no_bio">
        <source>这个人很懒，什么都没留下</source>
        <translation>No bio yet</translation>
    </message>
    <message id="photos_and_videos">
        <source>照片和视频</source>
        <translation>Photos and Videos</translation>
    </message>
    <message id="shared_links">
        <source>共享链接</source>
        <translation>Shared Links</translation>
    </message>
    <message id="voice_messages">
        <source>语音消息</source>
        <translation>Voice Messages</translation>
    </message>
    <message id="count_suffix">
        <source>个</source>
        <translation></translation>
    </message>
    <message id="block_user">
        <source>屏蔽用户</source>
        <translation>Block User</translation>
    </message>
    <message id="unblock_user">
        <source>取消屏蔽</source>
        <translation>Unblock User</translation>
    </message>
    <message id="no_description">
        <source>暂无描述</source>
        <translation>No description</translation>
    </message>
    <message id="group_id">
        <source>群组ID</source>
        <translation>Group ID</translation>
    </message>
    <message id="channel_id">
        <source>频道ID</source>
        <translation>Channel ID</translation>
    </message>
    <message id="copied">
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message id="links">
        <source>链接</source>
        <translation>Links</translation>
    </message>
    <message id="join_requests">
        <source>入群申请</source>
        <translation>Join Requests</translation>
    </message>
    <message id="loading_failed">
        <source>加载失败</source>
        <translation>Failed to load</translation>
    </message>
    <message id="leave_confirm_message">
        <source>确定要退出吗？</source>
        <translation>Are you sure you want to leave?</translation>
    </message>
    <message id="subscribers">
        <source>订阅者</source>
        <translation>Subscribers</translation>
    </message>
    <message id="subscribe_requests">
        <source>订阅申请</source>
        <translation>Subscription Requests</translation>
    </message>
    <message id="share_channel">
        <source>分享频道</source>
        <translation>Share Channel</translation>
    </message>
    <message id="subscribe_channel">
        <source>订阅频道</source>
        <translation>Subscribe</translation>
    </message>
    <message id="unsubscribe">
        <source>取消订阅</source>
        <translation>Unsubscribe</translation>
    </message>
    <message id="disband_channel">
        <source>解散频道</source>
        <translation>Disband Channel</translation>
    </message>
    <message id="channel_disbanded">
        <source>频道已解散</source>
        <translation>Channel disbanded</translation>
    </message>
    <message id="disband_failed">
        <source>解散失败</source>
        <translation>Failed to disband</translation>
    </message>
    <message id="spam">
        <source>垃圾信息</source>
        <translation>Spam</translation>
    </message>
    <message id="false_info">
        <source>虚假信息</source>
        <translation>False Information</translation>
    </message>
    <message id="violence">
        <source>暴力或危险内容</source>
        <translation>Violence</translation>
    </message>
    <message id="adult_content">
        <source>色情内容</source>
        <translation>Adult Content</translation>
    </message>
</context>
</TS>
