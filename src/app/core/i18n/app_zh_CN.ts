<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name></name>
    <message id="app_name">
        <source>Lanmere</source>
        <translation>Lanmere</translation>
    </message>
    <message id="confirm">
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message id="cancel">
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message id="save">
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message id="delete">
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message id="edit">
        <source>编辑</source>
        <translation>编辑</translation>
    </message>
    <message id="done">
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message id="search">
        <source>搜索</source>
        <translation>搜索</translation>
    </message>
    <message id="loading">
        <source>加载中...</source>
        <translation>加载中...</translation>
    </message>
    <message id="retry">
        <source>重试</source>
        <translation>重试</translation>
    </message>
    <message id="error">
        <source>错误</source>
        <translation>错误</translation>
    </message>
    <message id="success">
        <source>成功</source>
        <translation>成功</translation>
    </message>
    <message id="failed">
        <source>失败</source>
        <translation>失败</translation>
    </message>
    <message id="copy">
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message id="share">
        <source>分享</source>
        <translation>分享</translation>
    </message>
    <message id="more">
        <source>更多</source>
        <translation>更多</translation>
    </message>
    <message id="close">
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message id="back">
        <source>返回</source>
        <translation>返回</translation>
    </message>
    <message id="next">
        <source>下一步</source>
        <translation>下一步</translation>
    </message>
    <message id="submit">
        <source>提交</source>
        <translation>提交</translation>
    </message>
    <message id="send">
        <source>发送</source>
        <translation>发送</translation>
    </message>
    <message id="tab_chat">
        <source>聊天</source>
        <translation>聊天</translation>
    </message>
    <message id="tab_contacts">
        <source>联系人</source>
        <translation>联系人</translation>
    </message>
    <message id="tab_portal">
        <source>网站</source>
        <translation>网站</translation>
    </message>
    <message id="tab_discover">
        <source>发现</source>
        <translation>发现</translation>
    </message>
    <message id="tab_square">
        <source>广场</source>
        <translation>广场</translation>
    </message>
    <message id="tab_me">
        <source>我的</source>
        <translation>我的</translation>
    </message>
    <message id="chats">
        <source>聊天</source>
        <translation>聊天</translation>
    </message>
    <message id="message">
        <source>消息</source>
        <translation>消息</translation>
    </message>
    <message id="groups">
        <source>群组</source>
        <translation>群组</translation>
    </message>
    <message id="channels">
        <source>频道</source>
        <translation>频道</translation>
    </message>
    <message id="messages">
        <source>消息</source>
        <translation>消息</translation>
    </message>
    <message id="new_chat">
        <source>新建聊天</source>
        <translation>新建聊天</translation>
    </message>
    <message id="new_group">
        <source>新建群组</source>
        <translation>新建群组</translation>
    </message>
    <message id="new_channel">
        <source>新建频道</source>
        <translation>新建频道</translation>
    </message>
    <message id="type_message">
        <source>输入消息</source>
        <translation>输入消息</translation>
    </message>
    <message id="send_first_message">
        <source>发送第一条消息吧</source>
        <translation>发送第一条消息吧</translation>
    </message>
    <message id="no_messages">
        <source>暂无消息</source>
        <translation>暂无消息</translation>
    </message>
    <message id="message_deleted">
        <source>消息已删除</source>
        <translation>消息已删除</translation>
    </message>
    <message id="photo">
        <source>照片</source>
        <translation>照片</translation>
    </message>
    <message id="video">
        <source>视频</source>
        <translation>视频</translation>
    </message>
    <message id="voice">
        <source>语音</source>
        <translation>语音</translation>
    </message>
    <message id="file">
        <source>文件</source>
        <translation>文件</translation>
    </message>
    <message id="sticker">
        <source>贴纸</source>
        <translation>贴纸</translation>
    </message>
    <message id="reply">
        <source>回复</source>
        <translation>回复</translation>
    </message>
    <message id="forward">
        <source>转发</source>
        <translation>转发</translation>
    </message>
    <message id="select_action">
        <source>选择操作</source>
        <translation>选择操作</translation>
    </message>
    <message id="pin">
        <source>置顶</source>
        <translation>置顶</translation>
    </message>
    <message id="unpin">
        <source>取消置顶</source>
        <translation>取消置顶</translation>
    </message>
    <message id="mute">
        <source>静音</source>
        <translation>静音</translation>
    </message>
    <message id="unmute">
        <source>取消静音</source>
        <translation>取消静音</translation>
    </message>
    <message id="delete_chat">
        <source>删除聊天</source>
        <translation>删除聊天</translation>
    </message>
    <message id="clear_history">
        <source>清空聊天记录</source>
        <translation>清空聊天记录</translation>
    </message>
    <message id="typing">
        <source>正在输入...</source>
        <translation>正在输入...</translation>
    </message>
    <message id="online">
        <source>在线</source>
        <translation>在线</translation>
    </message>
    <message id="offline">
        <source>离线</source>
        <translation>离线</translation>
    </message>
    <message id="last_seen">
        <source>最近上线</source>
        <translation>最近上线</translation>
    </message>
    <message id="today">
        <source>今天</source>
        <translation>今天</translation>
    </message>
    <message id="yesterday">
        <source>昨天</source>
        <translation>昨天</translation>
    </message>
    <message id="read_all">
        <source>全部已读</source>
        <translation>全部已读</translation>
    </message>
    <message id="contacts">
        <source>联系人</source>
        <translation>联系人</translation>
    </message>
    <message id="add_contact">
        <source>添加联系人</source>
        <translation>添加联系人</translation>
    </message>
    <message id="new_contact">
        <source>新建联系人</source>
        <translation>新建联系人</translation>
    </message>
    <message id="contact_info">
        <source>联系人信息</source>
        <translation>联系人信息</translation>
    </message>
    <message id="phone_number">
        <source>手机号</source>
        <translation>手机号</translation>
    </message>
    <message id="username">
        <source>用户名</source>
        <translation>用户名</translation>
    </message>
    <message id="username_format_error">
        <source>用户名只能包含英文、数字和下划线</source>
        <translation>用户名只能包含英文、数字和下划线</translation>
    </message>
    <message id="username_min_length">
        <source>用户名至少3位</source>
        <translation>用户名至少3位</translation>
    </message>
    <message id="password_min_length">
        <source>密码至少6位</source>
        <translation>密码至少6位</translation>
    </message>
    <message id="bio">
        <source>个人简介</source>
        <translation>个人简介</translation>
    </message>
    <message id="common_groups">
        <source>共同群组</source>
        <translation>共同群组</translation>
    </message>
    <message id="block">
        <source>屏蔽</source>
        <translation>屏蔽</translation>
    </message>
    <message id="unblock">
        <source>取消拉黑</source>
        <translation>取消拉黑</translation>
    </message>
    <message id="report">
        <source>举报</source>
        <translation>举报</translation>
    </message>
    <message id="no_contacts_yet">
        <source>还没有联系人</source>
        <translation>还没有联系人</translation>
    </message>
    <message id="click_to_add_friends">
        <source>点击右上角添加新朋友</source>
        <translation>点击右上角添加新朋友</translation>
    </message>
    <message id="long_time_ago">
        <source>很久以前</source>
        <translation>很久以前</translation>
    </message>
    <message id="group_info">
        <source>群组信息</source>
        <translation>群组信息</translation>
    </message>
    <message id="channel_info">
        <source>频道信息</source>
        <translation>频道信息</translation>
    </message>
    <message id="members">
        <source>成员</source>
        <translation>成员</translation>
    </message>
    <message id="admins">
        <source>管理员</source>
        <translation>管理员</translation>
    </message>
    <message id="add_members">
        <source>添加成员</source>
        <translation>添加成员</translation>
    </message>
    <message id="remove_member">
        <source>移除成员</source>
        <translation>移除成员</translation>
    </message>
    <message id="leave_group">
        <source>退出群组</source>
        <translation>退出群组</translation>
    </message>
    <message id="leave_channel">
        <source>退出频道</source>
        <translation>退出频道</translation>
    </message>
    <message id="delete_group">
        <source>删除群组</source>
        <translation>删除群组</translation>
    </message>
    <message id="delete_channel">
        <source>删除频道</source>
        <translation>删除频道</translation>
    </message>
    <message id="group_name">
        <source>群组名称</source>
        <translation>群组名称</translation>
    </message>
    <message id="channel_name">
        <source>频道名称</source>
        <translation>频道名称</translation>
    </message>
    <message id="description">
        <source>描述</source>
        <translation>描述</translation>
    </message>
    <message id="invite_link">
        <source>邀请链接</source>
        <translation>邀请链接</translation>
    </message>
    <message id="copy_link">
        <source>复制链接</source>
        <translation>复制链接</translation>
    </message>
    <message id="permissions">
        <source>权限</source>
        <translation>权限</translation>
    </message>
    <message id="notifications">
        <source>通知</source>
        <translation>通知</translation>
    </message>
    <message id="square">
        <source>广场</source>
        <translation>广场</translation>
    </message>
    <message id="moments">
        <source>动态</source>
        <translation>动态</translation>
    </message>
    <message id="discover_title">
        <source>发现</source>
        <translation>发现</translation>
    </message>
    <message id="portal_open">
        <source>打开网站</source>
        <translation>打开网站</translation>
    </message>
    <message id="portal_open_hint">
        <source>点击在浏览器中打开</source>
        <translation>点击在浏览器中打开</translation>
    </message>
    <message id="portal_external_hint">
        <source>该网站将在系统浏览器中打开</source>
        <translation>该网站将在系统浏览器中打开</translation>
    </message>
    <message id="portal_unavailable">
        <source>该栏目暂未开放</source>
        <translation>该栏目暂未开放</translation>
    </message>
    <message id="portal_disabled_hint">
        <source>后台未开启该栏目，或尚未配置可访问的网址</source>
        <translation>后台未开启该栏目，或尚未配置可访问的网址</translation>
    </message>
    <message id="discover_subtitle">
        <source>探索更多精彩内容</source>
        <translation>探索更多精彩内容</translation>
    </message>
    <message id="discover_demo_notice">
        <source>以下为演示内容</source>
        <translation>以下为演示内容</translation>
    </message>
    <message id="discover_open">
        <source>打开</source>
        <translation>打开</translation>
    </message>
    <message id="discover_demo_tag">
        <source>演示</source>
        <translation>演示</translation>
    </message>
    <message id="discover_live_tag">
        <source>已上线</source>
        <translation>已上线</translation>
    </message>
    <message id="discover_empty">
        <source>暂无内容</source>
        <translation>暂无内容</translation>
    </message>
    <message id="new_post">
        <source>发布动态</source>
        <translation>发布动态</translation>
    </message>
    <message id="like">
        <source>赞</source>
        <translation>赞</translation>
    </message>
    <message id="comment">
        <source>评论</source>
        <translation>评论</translation>
    </message>
    <message id="comments">
        <source>评论</source>
        <translation>评论</translation>
    </message>
    <message id="write_comment">
        <source>写评论...</source>
        <translation>写评论...</translation>
    </message>
    <message id="no_moments">
        <source>暂无动态</source>
        <translation>暂无动态</translation>
    </message>
    <message id="settings">
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message id="profile">
        <source>个人资料</source>
        <translation>个人资料</translation>
    </message>
    <message id="edit_profile">
        <source>编辑资料</source>
        <translation>编辑资料</translation>
    </message>
    <message id="nickname">
        <source>昵称</source>
        <translation>昵称</translation>
    </message>
    <message id="avatar">
        <source>头像</source>
        <translation>头像</translation>
    </message>
    <message id="account">
        <source>账户</source>
        <translation>账户</translation>
    </message>
    <message id="privacy">
        <source>隐私</source>
        <translation>隐私</translation>
    </message>
    <message id="security">
        <source>安全</source>
        <translation>安全</translation>
    </message>
    <message id="notification_settings">
        <source>通知和声音</source>
        <translation>通知和声音</translation>
    </message>
    <message id="chat_settings">
        <source>聊天设置</source>
        <translation>聊天设置</translation>
    </message>
    <message id="data_storage">
        <source>数据和存储</source>
        <translation>数据和存储</translation>
    </message>
    <message id="language">
        <source>语言</source>
        <translation>语言</translation>
    </message>
    <message id="appearance">
        <source>外观</source>
        <translation>外观</translation>
    </message>
    <message id="dark_mode">
        <source>深色模式</source>
        <translation>深色模式</translation>
    </message>
    <message id="light_mode">
        <source>浅色模式</source>
        <translation>浅色模式</translation>
    </message>
    <message id="system_mode">
        <source>跟随系统</source>
        <translation>跟随系统</translation>
    </message>
    <message id="font_size">
        <source>字体大小</source>
        <translation>字体大小</translation>
    </message>
    <message id="chat_background">
        <source>聊天背景</source>
        <translation>聊天背景</translation>
    </message>
    <message id="stickers_emoji">
        <source>贴纸和表情</source>
        <translation>贴纸和表情</translation>
    </message>
    <message id="devices">
        <source>设备</source>
        <translation>设备</translation>
    </message>
    <message id="faq">
        <source>常见问题</source>
        <translation>常见问题</translation>
    </message>
    <message id="about">
        <source>关于</source>
        <translation>关于</translation>
    </message>
    <message id="version">
        <source>版本</source>
        <translation>版本</translation>
    </message>
    <message id="logout">
        <source>退出登录</source>
        <translation>退出登录</translation>
    </message>
    <message id="logout_confirm">
        <source>确定要退出登录吗？</source>
        <translation>确定要退出登录吗？</translation>
    </message>
    <message id="delete_account">
        <source>注销账号</source>
        <translation>注销账号</translation>
    </message>
    <message id="login">
        <source>登录</source>
        <translation>登录</translation>
    </message>
    <message id="register">
        <source>注册</source>
        <translation>注册</translation>
    </message>
    <message id="no_account_yet">
        <source>还没有账号？</source>
        <translation>还没有账号？</translation>
    </message>
    <message id="login_to_account">
        <source>登录您的账号</source>
        <translation>登录您的账号</translation>
    </message>
    <message id="register_account">
        <source>注册账号</source>
        <translation>注册账号</translation>
    </message>
    <message id="username_label">
        <source>用户名</source>
        <translation>用户名</translation>
    </message>
    <message id="password_label">
        <source>密码</source>
        <translation>密码</translation>
    </message>
    <message id="confirm_password">
        <source>确认密码</source>
        <translation>确认密码</translation>
    </message>
    <message id="nickname_label">
        <source>昵称</source>
        <translation>昵称</translation>
    </message>
    <message id="next_step">
        <source>下一步</source>
        <translation>下一步</translation>
    </message>
    <message id="complete_register">
        <source>完成注册</source>
        <translation>完成注册</translation>
    </message>
    <message id="register_now">
        <source>立即注册</source>
        <translation>立即注册</translation>
    </message>
    <message id="login_now">
        <source>立即登录</source>
        <translation>立即登录</translation>
    </message>
    <message id="create_account">
        <source>创建账号</source>
        <translation>创建账号</translation>
    </message>
    <message id="setup_account_password">
        <source>设置账号和密码</source>
        <translation>设置账号和密码</translation>
    </message>
    <message id="complete_profile">
        <source>完善资料</source>
        <translation>完善资料</translation>
    </message>
    <message id="setup_nickname_avatar">
        <source>设置昵称和头像</source>
        <translation>设置昵称和头像</translation>
    </message>
    <message id="agree_terms_prefix">
        <source>我已阅读并同意</source>
        <translation>我已阅读并同意</translation>
    </message>
    <message id="please_agree_terms">
        <source>请先阅读并同意用户协议和隐私政策</source>
        <translation>请先阅读并同意用户协议和隐私政策</translation>
    </message>
    <message id="please_enter_username">
        <source>请输入用户名</source>
        <translation>请输入用户名</translation>
    </message>
    <message id="please_enter_password">
        <source>请输入密码</source>
        <translation>请输入密码</translation>
    </message>
    <message id="please_enter_nickname">
        <source>请输入昵称</source>
        <translation>请输入昵称</translation>
    </message>
    <message id="password_not_match">
        <source>两次输入的密码不一致</source>
        <translation>两次输入的密码不一致</translation>
    </message>
    <message id="username_already_used">
        <source>用户名已被使用</source>
        <translation>用户名已被使用</translation>
    </message>
    <message id="call">
        <source>通话</source>
        <translation>通话</translation>
    </message>
    <message id="voice_call">
        <source>语音通话</source>
        <translation>语音通话</translation>
    </message>
    <message id="video_call">
        <source>视频通话</source>
        <translation>视频通话</translation>
    </message>
    <message id="incoming_call">
        <source>来电</source>
        <translation>来电</translation>
    </message>
    <message id="outgoing_call">
        <source>呼出通话</source>
        <translation>呼出通话</translation>
    </message>
    <message id="call_ended">
        <source>通话已结束</source>
        <translation>通话已结束</translation>
    </message>
    <message id="call_declined">
        <source>通话已拒绝</source>
        <translation>通话已拒绝</translation>
    </message>
    <message id="call_missed">
        <source>未接来电</source>
        <translation>未接来电</translation>
    </message>
    <message id="calling">
        <source>正在呼叫...</source>
        <translation>正在呼叫...</translation>
    </message>
    <message id="connecting">
        <source>连接中...</source>
        <translation>连接中...</translation>
    </message>
    <message id="ringing">
        <source>响铃中...</source>
        <translation>响铃中...</translation>
    </message>
    <message id="end_call">
        <source>挂断</source>
        <translation>挂断</translation>
    </message>
    <message id="answer">
        <source>接听</source>
        <translation>接听</translation>
    </message>
    <message id="decline">
        <source>拒绝</source>
        <translation>拒绝</translation>
    </message>
    <message id="muted">
        <source>已静音</source>
        <translation>已静音</translation>
    </message>
    <message id="speaker">
        <source>扬声器</source>
        <translation>扬声器</translation>
    </message>
    <message id="camera">
        <source>摄像头</source>
        <translation>摄像头</translation>
    </message>
    <message id="switch_camera">
        <source>切换摄像头</source>
        <translation>切换摄像头</translation>
    </message>
    <message id="save_as">
        <source>另存为</source>
        <translation>另存为</translation>
    </message>
    <message id="show_in_folder">
        <source>在文件夹中显示</source>
        <translation>在文件夹中显示</translation>
    </message>
    <message id="open_with">
        <source>打开方式</source>
        <translation>打开方式</translation>
    </message>
    <message id="download">
        <source>下载</source>
        <translation>下载</translation>
    </message>
    <message id="downloading">
        <source>下载中...</source>
        <translation>下载中...</translation>
    </message>
    <message id="downloaded">
        <source>已下载</source>
        <translation>已下载</translation>
    </message>
    <message id="file_saved">
        <source>文件已保存</source>
        <translation>文件已保存</translation>
    </message>
    <message id="save_failed">
        <source>保存失败</source>
        <translation>保存失败</translation>
    </message>
    <message id="permission_required">
        <source>需要权限</source>
        <translation>需要权限</translation>
    </message>
    <message id="microphone_permission">
        <source>需要麦克风权限</source>
        <translation>需要麦克风权限</translation>
    </message>
    <message id="camera_permission">
        <source>需要摄像头权限</source>
        <translation>需要摄像头权限</translation>
    </message>
    <message id="storage_permission">
        <source>需要存储权限</source>
        <translation>需要存储权限</translation>
    </message>
    <message id="notification_permission">
        <source>需要通知权限</source>
        <translation>需要通知权限</translation>
    </message>
    <message id="go_to_settings">
        <source>前往设置</source>
        <translation>前往设置</translation>
    </message>
    <message id="network_error">
        <source>网络错误</source>
        <translation>网络错误</translation>
    </message>
    <message id="server_error">
        <source>服务器错误</source>
        <translation>服务器错误</translation>
    </message>
    <message id="timeout_error">
        <source>请求超时</source>
        <translation>请求超时</translation>
    </message>
    <message id="unknown_error">
        <source>未知错误</source>
        <translation>未知错误</translation>
    </message>
    <message id="no_internet">
        <source>无网络连接</source>
        <translation>无网络连接</translation>
    </message>
    <message id="session_expired">
        <source>登录已过期，请重新登录</source>
        <translation>登录已过期，请重新登录</translation>
    </message>
    <message id="just_now">
        <source>刚刚</source>
        <translation>刚刚</translation>
    </message>
    <message id="minutes_ago">
        <source>分钟前</source>
        <translation>分钟前</translation>
    </message>
    <message id="hours_ago">
        <source>小时前</source>
        <translation>小时前</translation>
    </message>
    <message id="days_ago">
        <source>天前</source>
        <translation>天前</translation>
    </message>
    <message id="set_new_photo">
        <source>设置新照片</source>
        <translation>设置新照片</translation>
    </message>
    <message id="name">
        <source>名字</source>
        <translation>名字</translation>
    </message>
    <message id="enter_your_name">
        <source>输入你的名字。</source>
        <translation>输入你的名字。</translation>
    </message>
    <message id="username_hint">
        <source>你可以选择一个用户名，这样其他人就能通过用户名找到你。

可使用 a-z、0-9 和下划线，最短 5 个字符。</source>
        <translation>你可以选择一个用户名，这样其他人就能通过用户名找到你。

可使用 a-z、0-9 和下划线，最短 5 个字符。</translation>
    </message>
    <message id="bio_hint">
        <source>添加关于你自己的介绍。</source>
        <translation>添加关于你自己的介绍。</translation>
    </message>
    <message id="no_phone_bound">
        <source>未绑定手机号</source>
        <translation>未绑定手机号</translation>
    </message>
    <message id="bind">
        <source>绑定</source>
        <translation>绑定</translation>
    </message>
    <message id="change">
        <source>更换</source>
        <translation>更换</translation>
    </message>
    <message id="your_color">
        <source>您的颜色</source>
        <translation>您的颜色</translation>
    </message>
    <message id="qr_code">
        <source>二维码</source>
        <translation>二维码</translation>
    </message>
    <message id="invite_friends">
        <source>邀请朋友</source>
        <translation>邀请朋友</translation>
    </message>
    <message id="my_qr_code">
        <source>我的二维码</source>
        <translation>我的二维码</translation>
    </message>
    <message id="scan_to_add_friend">
        <source>扫一扫上面的二维码，加我为好友</source>
        <translation>扫一扫上面的二维码，加我为好友</translation>
    </message>
    <message id="save_image">
        <source>保存图片</source>
        <translation>保存图片</translation>
    </message>
    <message id="username_copied">
        <source>用户名已复制</source>
        <translation>用户名已复制</translation>
    </message>
    <message id="upload_avatar_failed">
        <source>上传头像失败</source>
        <translation>上传头像失败</translation>
    </message>
    <message id="avatar_deleted">
        <source>头像已删除</source>
        <translation>头像已删除</translation>
    </message>
    <message id="link_copied">
        <source>链接已复制</source>
        <translation>链接已复制</translation>
    </message>
    <message id="verify_username_first">
        <source>请先验证用户名</source>
        <translation>请先验证用户名</translation>
    </message>
    <message id="confirm_change_username">
        <source>确定要修改用户名吗？</source>
        <translation>确定要修改用户名吗？</translation>
    </message>
    <message id="confirm_change">
        <source>确认修改</source>
        <translation>确认修改</translation>
    </message>
    <message id="change_phone">
        <source>更换手机号</source>
        <translation>更换手机号</translation>
    </message>
    <message id="verify_new_phone">
        <source>验证新手机号</source>
        <translation>验证新手机号</translation>
    </message>
    <message id="take_photo">
        <source>拍照</source>
        <translation>拍照</translation>
    </message>
    <message id="gallery">
        <source>相册</source>
        <translation>相册</translation>
    </message>
    <message id="delete_photo">
        <source>删除照片</source>
        <translation>删除照片</translation>
    </message>
    <message id="crop_avatar">
        <source>裁剪头像</source>
        <translation>裁剪头像</translation>
    </message>
    <message id="notifications_and_sounds">
        <source>通知和声音</source>
        <translation>通知和声音</translation>
    </message>
    <message id="message_notifications">
        <source>消息通知</source>
        <translation>消息通知</translation>
    </message>
    <message id="private_messages">
        <source>私聊消息</source>
        <translation>私聊消息</translation>
    </message>
    <message id="group_messages">
        <source>群组消息</source>
        <translation>群组消息</translation>
    </message>
    <message id="channel_messages">
        <source>频道消息</source>
        <translation>频道消息</translation>
    </message>
    <message id="moment_notifications">
        <source>动态通知</source>
        <translation>动态通知</translation>
    </message>
    <message id="likes_comments_replies">
        <source>点赞、评论、回复通知</source>
        <translation>点赞、评论、回复通知</translation>
    </message>
    <message id="notification_content">
        <source>通知内容</source>
        <translation>通知内容</translation>
    </message>
    <message id="show_message_preview">
        <source>显示消息预览</source>
        <translation>显示消息预览</translation>
    </message>
    <message id="show_message_in_notification">
        <source>在通知中显示消息内容</source>
        <translation>在通知中显示消息内容</translation>
    </message>
    <message id="sound_and_vibration">
        <source>声音和振动</source>
        <translation>声音和振动</translation>
    </message>
    <message id="notification_sound">
        <source>通知声音</source>
        <translation>通知声音</translation>
    </message>
    <message id="alert_tone">
        <source>提示音</source>
        <translation>提示音</translation>
    </message>
    <message id="moment_sound">
        <source>动态声音</source>
        <translation>动态声音</translation>
    </message>
    <message id="vibration">
        <source>振动</source>
        <translation>振动</translation>
    </message>
    <message id="in_app_notifications">
        <source>应用内通知</source>
        <translation>应用内通知</translation>
    </message>
    <message id="in_app_sound">
        <source>应用内声音</source>
        <translation>应用内声音</translation>
    </message>
    <message id="in_app_vibration">
        <source>应用内振动</source>
        <translation>应用内振动</translation>
    </message>
    <message id="reset_all_notification_settings">
        <source>重置所有通知设置</source>
        <translation>重置所有通知设置</translation>
    </message>
    <message id="select_alert_tone">
        <source>选择提示音</source>
        <translation>选择提示音</translation>
    </message>
    <message id="tap_to_preview">
        <source>点击播放预览</source>
        <translation>点击播放预览</translation>
    </message>
    <message id="reset_to_default">
        <source>已重置为默认设置</source>
        <translation>已重置为默认设置</translation>
    </message>
    <message id="confirm_reset_notifications">
        <source>确定要将所有通知设置恢复为默认值吗？</source>
        <translation>确定要将所有通知设置恢复为默认值吗？</translation>
    </message>
    <message id="reset">
        <source>重置</source>
        <translation>重置</translation>
    </message>
    <message id="data_and_storage">
        <source>数据和存储</source>
        <translation>数据和存储</translation>
    </message>
    <message id="storage">
        <source>存储</source>
        <translation>存储</translation>
    </message>
    <message id="used_storage_space">
        <source>已使用存储空间</source>
        <translation>已使用存储空间</translation>
    </message>
    <message id="manage_storage_space">
        <source>管理存储空间</source>
        <translation>管理存储空间</translation>
    </message>
    <message id="clear_cache">
        <source>清除缓存</source>
        <translation>清除缓存</translation>
    </message>
    <message id="calculating">
        <source>计算中...</source>
        <translation>计算中...</translation>
    </message>
    <message id="auto_download_media">
        <source>自动下载媒体</source>
        <translation>自动下载媒体</translation>
    </message>
    <message id="images">
        <source>图片</source>
        <translation>图片</translation>
    </message>
    <message id="videos">
        <source>视频</source>
        <translation>视频</translation>
    </message>
    <message id="files">
        <source>文件</source>
        <translation>文件</translation>
    </message>
    <message id="cache">
        <source>缓存</source>
        <translation>缓存</translation>
    </message>
    <message id="auto_download_hint">
        <source>选择是否在 Wi-Fi 和移动网络下自动下载媒体文件</source>
        <translation>选择是否在 Wi-Fi 和移动网络下自动下载媒体文件</translation>
    </message>
    <message id="network">
        <source>网络</source>
        <translation>网络</translation>
    </message>
    <message id="when_using_wifi">
        <source>使用 Wi-Fi 时</source>
        <translation>使用 Wi-Fi 时</translation>
    </message>
    <message id="when_using_mobile">
        <source>使用移动网络时</source>
        <translation>使用移动网络时</translation>
    </message>
    <message id="when_roaming">
        <source>使用漫游时</source>
        <translation>使用漫游时</translation>
    </message>
    <message id="download_all_media">
        <source>下载所有媒体</source>
        <translation>下载所有媒体</translation>
    </message>
    <message id="download_images_only">
        <source>仅下载图片</source>
        <translation>仅下载图片</translation>
    </message>
    <message id="download_small_files_only">
        <source>仅下载小文件</source>
        <translation>仅下载小文件</translation>
    </message>
    <message id="no_download">
        <source>不下载</source>
        <translation>不下载</translation>
    </message>
    <message id="save_settings">
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message id="save_to_gallery">
        <source>保存到相册</source>
        <translation>保存到相册</translation>
    </message>
    <message id="auto_save_to_gallery">
        <source>自动将收到的图片和视频保存到相册</source>
        <translation>自动将收到的图片和视频保存到相册</translation>
    </message>
    <message id="data_usage">
        <source>数据使用</source>
        <translation>数据使用</translation>
    </message>
    <message id="network_usage_stats">
        <source>网络使用统计</source>
        <translation>网络使用统计</translation>
    </message>
    <message id="sent">
        <source>发送</source>
        <translation>发送</translation>
    </message>
    <message id="received">
        <source>接收</source>
        <translation>接收</translation>
    </message>
    <message id="reset_network_usage">
        <source>重置网络使用统计</source>
        <translation>重置网络使用统计</translation>
    </message>
    <message id="cache_cleared">
        <source>缓存已清除</source>
        <translation>缓存已清除</translation>
    </message>
    <message id="clear_failed">
        <source>清除失败</source>
        <translation>清除失败</translation>
    </message>
    <message id="confirm_clear_cache">
        <source>确定要清除所有缓存数据吗？

这将删除临时文件，但不会影响你的聊天记录。</source>
        <translation>确定要清除所有缓存数据吗？

这将删除临时文件，但不会影响你的聊天记录。</translation>
    </message>
    <message id="total">
        <source>总计</source>
        <translation>总计</translation>
    </message>
    <message id="last_reset">
        <source>上次重置</source>
        <translation>上次重置</translation>
    </message>
    <message id="never_reset">
        <source>从未重置</source>
        <translation>从未重置</translation>
    </message>
    <message id="sent_data">
        <source>发送数据</source>
        <translation>发送数据</translation>
    </message>
    <message id="received_data">
        <source>接收数据</source>
        <translation>接收数据</translation>
    </message>
    <message id="stats_reset">
        <source>统计已重置</source>
        <translation>统计已重置</translation>
    </message>
    <message id="confirm_reset_stats">
        <source>确定要重置网络使用统计吗？这将清除所有已记录的流量数据。</source>
        <translation>确定要重置网络使用统计吗？这将清除所有已记录的流量数据。</translation>
    </message>
    <message id="other_files">
        <source>其他文件</source>
        <translation>其他文件</translation>
    </message>
    <message id="clear_all_cache">
        <source>清除所有缓存</source>
        <translation>清除所有缓存</translation>
    </message>
    <message id="reset_data_stats">
        <source>重置数据统计</source>
        <translation>重置数据统计</translation>
    </message>
    <message id="current_device">
        <source>当前设备</source>
        <translation>当前设备</translation>
    </message>
    <message id="link_new_device">
        <source>链接新设备</source>
        <translation>链接新设备</translation>
    </message>
    <message id="scan_qr_code">
        <source>扫描二维码</source>
        <translation>扫描二维码</translation>
    </message>
    <message id="login_to_other_device">
        <source>登录到其他设备</source>
        <translation>登录到其他设备</translation>
    </message>
    <message id="scan_qr_code_hint">
        <source>在其他设备上打开应用，点击&quot;扫描二维码&quot;即可快速登录。</source>
        <translation>在其他设备上打开应用，点击&quot;扫描二维码&quot;即可快速登录。</translation>
    </message>
    <message id="active_sessions">
        <source>活跃会话</source>
        <translation>活跃会话</translation>
    </message>
    <message id="devices_count">
        <source>台设备</source>
        <translation>台设备</translation>
    </message>
    <message id="no_other_devices">
        <source>暂无其他设备登录</source>
        <translation>暂无其他设备登录</translation>
    </message>
    <message id="suspicious_device_hint">
        <source>如果你发现了可疑的设备登录，可以终止该设备的会话以保护账号安全。</source>
        <translation>如果你发现了可疑的设备登录，可以终止该设备的会话以保护账号安全。</translation>
    </message>
    <message id="terminate_all_other_devices">
        <source>终止所有其他设备</source>
        <translation>终止所有其他设备</translation>
    </message>
    <message id="confirm_terminate_all">
        <source>确定要终止所有其他设备的会话吗？这将使其他设备上的登录失效。</source>
        <translation>确定要终止所有其他设备的会话吗？这将使其他设备上的登录失效。</translation>
    </message>
    <message id="terminate_all">
        <source>终止全部</source>
        <translation>终止全部</translation>
    </message>
    <message id="all_devices_terminated">
        <source>已终止所有其他设备</source>
        <translation>已终止所有其他设备</translation>
    </message>
    <message id="logging_out">
        <source>正在退出...</source>
        <translation>正在退出...</translation>
    </message>
    <message id="confirm_logout">
        <source>确定要离开吗？</source>
        <translation>确定要离开吗？</translation>
    </message>
    <message id="logout_hint">
        <source>退出后需要重新登录才能使用</source>
        <translation>退出后需要重新登录才能使用</translation>
    </message>
    <message id="terminate_device_session">
        <source>终止设备会话</source>
        <translation>终止设备会话</translation>
    </message>
    <message id="confirm_terminate_device">
        <source>确定要终止该设备的会话吗？</source>
        <translation>确定要终止该设备的会话吗？</translation>
    </message>
    <message id="device_session_terminated">
        <source>设备会话已终止</source>
        <translation>设备会话已终止</translation>
    </message>
    <message id="operation_failed">
        <source>操作失败</source>
        <translation>操作失败</translation>
    </message>
    <message id="terminate">
        <source>终止</source>
        <translation>终止</translation>
    </message>
    <message id="scan_function">
        <source>扫一扫</source>
        <translation>扫一扫</translation>
    </message>
    <message id="developing">
        <source>功能开发中</source>
        <translation>功能开发中</translation>
    </message>
    <message id="installed">
        <source>已安装</source>
        <translation>已安装</translation>
    </message>
    <message id="discover_more">
        <source>发现更多</source>
        <translation>发现更多</translation>
    </message>
    <message id="recently_used">
        <source>最近使用</source>
        <translation>最近使用</translation>
    </message>
    <message id="no_sticker_packs">
        <source>还没有安装贴纸包</source>
        <translation>还没有安装贴纸包</translation>
    </message>
    <message id="go_discover">
        <source>去发现更多</source>
        <translation>去发现更多</translation>
    </message>
    <message id="sticker_settings">
        <source>贴纸设置</source>
        <translation>贴纸设置</translation>
    </message>
    <message id="show_animation_on_send">
        <source>发送贴纸时显示动画</source>
        <translation>发送贴纸时显示动画</translation>
    </message>
    <message id="auto_play_stickers">
        <source>自动播放动态贴纸</source>
        <translation>自动播放动态贴纸</translation>
    </message>
    <message id="emoji_suggestions">
        <source>表情包建议</source>
        <translation>表情包建议</translation>
    </message>
    <message id="available">
        <source>可安装</source>
        <translation>可安装</translation>
    </message>
    <message id="all_packs_installed">
        <source>已安装全部贴纸包</source>
        <translation>已安装全部贴纸包</translation>
    </message>
    <message id="create_sticker_pack">
        <source>新建贴纸包</source>
        <translation>新建贴纸包</translation>
    </message>
    <message id="create_sticker_hint">
        <source>使用照片创建专属贴纸</source>
        <translation>使用照片创建专属贴纸</translation>
    </message>
    <message id="stickers_count">
        <source>个贴纸</source>
        <translation>个贴纸</translation>
    </message>
    <message id="built_in">
        <source>内置</source>
        <translation>内置</translation>
    </message>
    <message id="install">
        <source>安装</source>
        <translation>安装</translation>
    </message>
    <message id="preview">
        <source>预览</source>
        <translation>预览</translation>
    </message>
    <message id="uninstall">
        <source>卸载</source>
        <translation>卸载</translation>
    </message>
    <message id="faq_title">
        <source>常见问题</source>
        <translation>常见问题</translation>
    </message>
    <message id="search_question">
        <source>搜索问题...</source>
        <translation>搜索问题...</translation>
    </message>
    <message id="no_questions_found">
        <source>未找到相关问题</source>
        <translation>未找到相关问题</translation>
    </message>
    <message id="contact_support_for_help">
        <source>联系客服获取帮助</source>
        <translation>联系客服获取帮助</translation>
    </message>
    <message id="contact_support">
        <source>联系客服</source>
        <translation>联系客服</translation>
    </message>
    <message id="support_description">
        <source>在线客服或 QQ 客服，我们将尽快为您解答</source>
        <translation>在线客服或 QQ 客服，我们将尽快为您解答</translation>
    </message>
    <message id="online_support">
        <source>在线客服</source>
        <translation>在线客服</translation>
    </message>
    <message id="online_support_hint">
        <source>点击打开Lanmere客服系统，在线沟通</source>
        <translation>点击打开Lanmere客服系统，在线沟通</translation>
    </message>
    <message id="qq_support">
        <source>QQ 客服</source>
        <translation>QQ 客服</translation>
    </message>
    <message id="questions_count">
        <source>个问题</source>
        <translation>个问题</translation>
    </message>
    <message id="thank_you_feedback">
        <source>感谢您的反馈！</source>
        <translation>感谢您的反馈！</translation>
    </message>
    <message id="was_this_helpful">
        <source>这个回答对您有帮助吗？</source>
        <translation>这个回答对您有帮助吗？</translation>
    </message>
    <message id="helpful">
        <source>有帮助</source>
        <translation>有帮助</translation>
    </message>
    <message id="not_helpful">
        <source>没帮助</source>
        <translation>没帮助</translation>
    </message>
    <message id="select_chat">
        <source>选择聊天</source>
        <translation>选择聊天</translation>
    </message>
    <message id="selected_count">
        <source>已选择</source>
        <translation>已选择</translation>
    </message>
    <message id="select_all">
        <source>全选</source>
        <translation>全选</translation>
    </message>
    <message id="deselect_all">
        <source>取消全选</source>
        <translation>取消全选</translation>
    </message>
    <message id="refreshing">
        <source>刷新中...</source>
        <translation>刷新中...</translation>
    </message>
    <message id="mark_as_read">
        <source>标记已读</source>
        <translation>标记已读</translation>
    </message>
    <message id="no_chats">
        <source>暂无聊天</source>
        <translation>暂无聊天</translation>
    </message>
    <message id="start_new_chat">
        <source>开始新的聊天</source>
        <translation>开始新的聊天</translation>
    </message>
    <message id="delete_chats_confirm">
        <source>确定要删除选中的聊天吗？</source>
        <translation>确定要删除选中的聊天吗？</translation>
    </message>
    <message id="chat_will_be_removed">
        <source>聊天将从列表中移除</source>
        <translation>聊天将从列表中移除</translation>
    </message>
    <message id="search_user">
        <source>搜索用户</source>
        <translation>搜索用户</translation>
    </message>
    <message id="search_user_hint">
        <source>通过用户名或昵称查找用户</source>
        <translation>通过用户名或昵称查找用户</translation>
    </message>
    <message id="create_group_hint">
        <source>创建群组，与多位好友一起聊天</source>
        <translation>创建群组，与多位好友一起聊天</translation>
    </message>
    <message id="create_channel_hint">
        <source>创建频道，向订阅者广播消息</source>
        <translation>创建频道，向订阅者广播消息</translation>
    </message>
    <message id="scan_qr_code_hint_chat">
        <source>扫描二维码添加好友或加入群组</source>
        <translation>扫描二维码添加好友或加入群组</translation>
    </message>
    <message id="all">
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message id="remove_from_list">
        <source>从列表中移除</source>
        <translation>从列表中移除</translation>
    </message>
    <message id="remove_from_list_hint">
        <source>仅从聊天列表中移除，聊天记录会保留</source>
        <translation>仅从聊天列表中移除，聊天记录会保留</translation>
    </message>
    <message id="delete_chat_history">
        <source>删除聊天记录</source>
        <translation>删除聊天记录</translation>
    </message>
    <message id="delete_chat_history_hint">
        <source>删除本地的全部聊天记录，无法恢复</source>
        <translation>删除本地的全部聊天记录，无法恢复</translation>
    </message>
    <message id="removed_from_list">
        <source>已从列表中移除</source>
        <translation>已从列表中移除</translation>
    </message>
    <message id="confirm_delete_title">
        <source>确认删除</source>
        <translation>确认删除</translation>
    </message>
    <message id="confirm_delete_content">
        <source>确定要删除所有聊天记录吗？

此操作仅删除您本地的记录，对方手机上的聊天记录不会被删除。</source>
        <translation>确定要删除所有聊天记录吗？

此操作仅删除您本地的记录，对方手机上的聊天记录不会被删除。</translation>
    </message>
    <message id="chat_history_deleted">
        <source>聊天记录已删除</source>
        <translation>聊天记录已删除</translation>
    </message>
    <message id="deleted">
        <source>已删除</source>
        <translation>已删除</translation>
    </message>
    <message id="mark_as_unread">
        <source>标记未读</source>
        <translation>标记未读</translation>
    </message>
    <message id="members_count">
        <source>位成员</source>
        <translation>位成员</translation>
    </message>
    <message id="subscribers_count">
        <source>位订阅者</source>
        <translation>位订阅者</translation>
    </message>
    <message id="new_private_chat">
        <source>新建私聊</source>
        <translation>新建私聊</translation>
    </message>
    <message id="search_contacts">
        <source>搜索联系人</source>
        <translation>搜索联系人</translation>
    </message>
    <message id="no_contacts_found">
        <source>未找到联系人</source>
        <translation>未找到联系人</translation>
    </message>
    <message id="open_chat_failed">
        <source>打开聊天失败</source>
        <translation>打开聊天失败</translation>
    </message>
    <message id="media_message">
        <source>[媒体消息]</source>
        <translation>[媒体消息]</translation>
    </message>
    <message id="last_seen_at">
        <source>最后上线于</source>
        <translation>最后上线于</translation>
    </message>
    <message id="about_title">
        <source>关于 Lanmere</source>
        <translation>关于 Lanmere</translation>
    </message>
    <message id="copyright">
        <source>Lanmere 版权所有</source>
        <translation>Lanmere 版权所有</translation>
    </message>
    <message id="select_chat_to_start">
        <source>选择一个聊天开始发送消息</source>
        <translation>选择一个聊天开始发送消息</translation>
    </message>
    <message id="press_to_start_chat">
        <source>从左侧列表中选择聊天</source>
        <translation>从左侧列表中选择聊天</translation>
    </message>
    <message id="likes_comments_play_sound">
        <source>点赞、评论时播放声音</source>
        <translation>点赞、评论时播放声音</translation>
    </message>
    <message id="view_sent_received_data">
        <source>查看发送和接收的数据量</source>
        <translation>查看发送和接收的数据量</translation>
    </message>
    <message id="mobile_network">
        <source>移动网络</source>
        <translation>移动网络</translation>
    </message>
    <message id="roaming">
        <source>漫游</source>
        <translation>漫游</translation>
    </message>
    <message id="create">
        <source>创建</source>
        <translation>创建</translation>
    </message>
    <message id="create_group">
        <source>新建群组</source>
        <translation>新建群组</translation>
    </message>
    <message id="create_channel">
        <source>新建频道</source>
        <translation>新建频道</translation>
    </message>
    <message id="enter_group_name">
        <source>输入群组名称</source>
        <translation>输入群组名称</translation>
    </message>
    <message id="enter_channel_name">
        <source>输入频道名称</source>
        <translation>输入频道名称</translation>
    </message>
    <message id="select_members">
        <source>选择成员</source>
        <translation>选择成员</translation>
    </message>
    <message id="public_group">
        <source>公开群组</source>
        <translation>公开群组</translation>
    </message>
    <message id="private_group">
        <source>私密群组</source>
        <translation>私密群组</translation>
    </message>
    <message id="public_channel">
        <source>公开频道</source>
        <translation>公开频道</translation>
    </message>
    <message id="private_channel">
        <source>私密频道</source>
        <translation>私密频道</translation>
    </message>
    <message id="anyone_can_join">
        <source>任何人都可以搜索并加入</source>
        <translation>任何人都可以搜索并加入</translation>
    </message>
    <message id="invite_only">
        <source>仅限邀请</source>
        <translation>仅限邀请</translation>
    </message>
    <message id="create_group_failed">
        <source>创建群组失败</source>
        <translation>创建群组失败</translation>
    </message>
    <message id="create_channel_failed">
        <source>创建频道失败</source>
        <translation>创建频道失败</translation>
    </message>
    <message id="no_contacts">
        <source>暂无联系人</source>
        <translation>暂无联系人</translation>
    </message>
    <message id="add_contacts_first">
        <source>请先添加联系人</source>
        <translation>请先添加联系人</translation>
    </message>
    <message id="clear">
        <source>清除</source>
        <translation>清除</translation>
    </message>
    <message id="recently_online">
        <source>最近在线</source>
        <translation>最近在线</translation>
    </message>
    <message id="channel_description_optional">
        <source>频道描述（可选）</source>
        <translation>频道描述（可选）</translation>
    </message>
    <message id="anyone_can_subscribe">
        <source>任何人都可以搜索并订阅</source>
        <translation>任何人都可以搜索并订阅</translation>
    </message>
    <message id="invite_only_subscribe">
        <source>只有被邀请才能订阅，不可被搜索</source>
        <translation>只有被邀请才能订阅，不可被搜索</translation>
    </message>
    <message id="crop_group_avatar">
        <source>裁剪群组头像</source>
        <translation>裁剪群组头像</translation>
    </message>
    <message id="crop_channel_avatar">
        <source>裁剪频道头像</source>
        <translation>裁剪频道头像</translation>
    </message>
    <message id="search_user_group_channel">
        <source>搜索用户、群组或频道</source>
        <translation>搜索用户、群组或频道</translation>
    </message>
    <message id="search_user_to_chat">
        <source>搜索用户开始聊天</source>
        <translation>搜索用户开始聊天</translation>
    </message>
    <message id="no_need_add_friend">
        <source>无需添加好友，直接发起私聊</source>
        <translation>无需添加好友，直接发起私聊</translation>
    </message>
    <message id="also_search_public_groups">
        <source>也可搜索公开群组和频道</source>
        <translation>也可搜索公开群组和频道</translation>
    </message>
    <message id="search_chats_contacts_messages">
        <source>搜索聊天、联系人和消息</source>
        <translation>搜索聊天、联系人和消息</translation>
    </message>
    <message id="no_search_results">
        <source>无搜索结果</source>
        <translation>无搜索结果</translation>
    </message>
    <message id="chat_history">
        <source>聊天记录</source>
        <translation>聊天记录</translation>
    </message>
    <message id="personalization_settings">
        <source>个性化设置</source>
        <translation>个性化设置</translation>
    </message>
    <message id="profile_background">
        <source>资料背景</source>
        <translation>资料背景</translation>
    </message>
    <message id="profile_background_hint">
        <source>其他人查看您的资料时会看到此背景</source>
        <translation>其他人查看您的资料时会看到此背景</translation>
    </message>
    <message id="nickname_color">
        <source>昵称颜色</source>
        <translation>昵称颜色</translation>
    </message>
    <message id="nickname_color_hint">
        <source>在群聊和频道中显示的昵称颜色</source>
        <translation>在群聊和频道中显示的昵称颜色</translation>
    </message>
    <message id="user">
        <source>用户</source>
        <translation>用户</translation>
    </message>
    <message id="blocked_users">
        <source>已屏蔽用户</source>
        <translation>已屏蔽用户</translation>
    </message>
    <message id="no_blocked_users">
        <source>没有已屏蔽的用户</source>
        <translation>没有已屏蔽的用户</translation>
    </message>
    <message id="blocked_users_hint">
        <source>被屏蔽的用户将无法向你发送消息</source>
        <translation>被屏蔽的用户将无法向你发送消息</translation>
    </message>
    <message id="confirm_unblock">
        <source>确定要解除对</source>
        <translation>确定要解除对</translation>
    </message>
    <message id="unblock_suffix">
        <source>的屏蔽吗？</source>
        <translation>的屏蔽吗？</translation>
    </message>
    <message id="me">
        <source>我</source>
        <translation>我</translation>
    </message>
    <message id="publish">
        <source>发布</source>
        <translation>发布</translation>
    </message>
    <message id="share_your_thoughts">
        <source>分享你的想法...</source>
        <translation>分享你的想法...</translation>
    </message>
    <message id="emoji">
        <source>表情</source>
        <translation>表情</translation>
    </message>
    <message id="album">
        <source>相册</source>
        <translation>相册</translation>
    </message>
    <message id="topic">
        <source>话题</source>
        <translation>话题</translation>
    </message>
    <message id="public_visibility">
        <source>公开</source>
        <translation>公开</translation>
    </message>
    <message id="contacts_visibility">
        <source>仅好友可见</source>
        <translation>仅好友可见</translation>
    </message>
    <message id="private_visibility">
        <source>仅自己可见</source>
        <translation>仅自己可见</translation>
    </message>
    <message id="all_loaded">
        <source>已全部加载</source>
        <translation>已全部加载</translation>
    </message>
    <message id="moment_detail">
        <source>动态详情</source>
        <translation>动态详情</translation>
    </message>
    <message id="online_status">
        <source>在线状态</source>
        <translation>在线状态</translation>
    </message>
    <message id="who_can_add_to_group">
        <source>谁可以将你添加到群组</source>
        <translation>谁可以将你添加到群组</translation>
    </message>
    <message id="privacy_hint">
        <source>选择谁可以看到你的在线状态、手机号等信息</source>
        <translation>选择谁可以看到你的在线状态、手机号等信息</translation>
    </message>
    <message id="two_step_verification">
        <source>两步验证</source>
        <translation>两步验证</translation>
    </message>
    <message id="add_extra_protection">
        <source>为账号添加额外保护</source>
        <translation>为账号添加额外保护</translation>
    </message>
    <message id="biometric_unlock">
        <source>面容/指纹解锁</source>
        <translation>面容/指纹解锁</translation>
    </message>
    <message id="use_biometric_to_unlock">
        <source>使用生物识别解锁应用</source>
        <translation>使用生物识别解锁应用</translation>
    </message>
    <message id="app_lock_password">
        <source>应用锁定密码</source>
        <translation>应用锁定密码</translation>
    </message>
    <message id="set">
        <source>已设置</source>
        <translation>已设置</translation>
    </message>
    <message id="not_set">
        <source>未设置</source>
        <translation>未设置</translation>
    </message>
    <message id="auto_lock">
        <source>自动锁定</source>
        <translation>自动锁定</translation>
    </message>
    <message id="auto_delete_account">
        <source>账号自动注销</source>
        <translation>账号自动注销</translation>
    </message>
    <message id="auto_delete_hint">
        <source>如果你在此期间未登录过，账号将被自动删除</source>
        <translation>如果你在此期间未登录过，账号将被自动删除</translation>
    </message>
    <message id="delete_my_account">
        <source>删除我的账号</source>
        <translation>删除我的账号</translation>
    </message>
    <message id="message_preview">
        <source>消息预览</source>
        <translation>消息预览</translation>
    </message>
    <message id="link_preview">
        <source>链接预览</source>
        <translation>链接预览</translation>
    </message>
    <message id="show_link_preview_in_message">
        <source>在消息中显示网页预览</source>
        <translation>在消息中显示网页预览</translation>
    </message>
    <message id="small">
        <source>小</source>
        <translation>小</translation>
    </message>
    <message id="large">
        <source>大</source>
        <translation>大</translation>
    </message>
    <message id="media">
        <source>媒体</source>
        <translation>媒体</translation>
    </message>
    <message id="custom_chat_background">
        <source>自定义聊天背景</source>
        <translation>自定义聊天背景</translation>
    </message>
    <message id="bubble_color">
        <source>气泡颜色</source>
        <translation>气泡颜色</translation>
    </message>
    <message id="default">
        <source>默认</source>
        <translation>默认</translation>
    </message>
    <message id="auto_download_images">
        <source>自动下载图片</source>
        <translation>自动下载图片</translation>
    </message>
    <message id="auto_download_videos">
        <source>自动下载视频</source>
        <translation>自动下载视频</translation>
    </message>
    <message id="auto_play_gif">
        <source>自动播放GIF</source>
        <translation>自动播放GIF</translation>
    </message>
    <message id="auto_play_animated_stickers">
        <source>自动播放动态贴纸</source>
        <translation>自动播放动态贴纸</translation>
    </message>
    <message id="sticker_suggestions">
        <source>贴纸建议</source>
        <translation>贴纸建议</translation>
    </message>
    <message id="no_bio">
        <source>这个人很懒，什么都没留下</source>
        <translation>这个人很懒，什么都没留下</translation>
    </message>
    <message id="photos_and_videos">
        <source>照片和视频</source>
        <translation>照片和视频</translation>
    </message>
    <message id="shared_links">
        <source>共享链接</source>
        <translation>共享链接</translation>
    </message>
    <message id="voice_messages">
        <source>语音消息</source>
        <translation>语音消息</translation>
    </message>
    <message id="count_suffix">
        <source>个</source>
        <translation>个</translation>
    </message>
    <message id="block_user">
        <source>屏蔽用户</source>
        <translation>屏蔽用户</translation>
    </message>
    <message id="unblock_user">
        <source>取消屏蔽</source>
        <translation>取消屏蔽</translation>
    </message>
    <message id="no_description">
        <source>暂无描述</source>
        <translation>暂无描述</translation>
    </message>
    <message id="group_id">
        <source>群组ID</source>
        <translation>群组ID</translation>
    </message>
    <message id="channel_id">
        <source>频道ID</source>
        <translation>频道ID</translation>
    </message>
    <message id="copied">
        <source>已复制</source>
        <translation>已复制</translation>
    </message>
    <message id="links">
        <source>链接</source>
        <translation>链接</translation>
    </message>
    <message id="join_requests">
        <source>入群申请</source>
        <translation>入群申请</translation>
    </message>
    <message id="loading_failed">
        <source>加载失败</source>
        <translation>加载失败</translation>
    </message>
    <message id="leave_confirm_message">
        <source>确定要退出吗？</source>
        <translation>确定要退出吗？</translation>
    </message>
    <message id="subscribers">
        <source>订阅者</source>
        <translation>订阅者</translation>
    </message>
    <message id="subscribe_requests">
        <source>订阅申请</source>
        <translation>订阅申请</translation>
    </message>
    <message id="share_channel">
        <source>分享频道</source>
        <translation>分享频道</translation>
    </message>
    <message id="subscribe_channel">
        <source>订阅频道</source>
        <translation>订阅频道</translation>
    </message>
    <message id="unsubscribe">
        <source>取消订阅</source>
        <translation>取消订阅</translation>
    </message>
    <message id="disband_channel">
        <source>解散频道</source>
        <translation>解散频道</translation>
    </message>
    <message id="channel_disbanded">
        <source>频道已解散</source>
        <translation>频道已解散</translation>
    </message>
    <message id="disband_failed">
        <source>解散失败</source>
        <translation>解散失败</translation>
    </message>
    <message id="spam">
        <source>垃圾信息</source>
        <translation>垃圾信息</translation>
    </message>
    <message id="false_info">
        <source>虚假信息</source>
        <translation>虚假信息</translation>
    </message>
    <message id="violence">
        <source>暴力或危险内容</source>
        <translation>暴力或危险内容</translation>
    </message>
    <message id="adult_content">
        <source>色情内容</source>
        <translation>色情内容</translation>
    </message>
</context>
</TS>
