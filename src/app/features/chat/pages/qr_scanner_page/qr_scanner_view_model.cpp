/*
 * Reads QR codes from the camera or a picked picture and acts on them: a user, a group invite or a
 * desktop login. Both sources meet in processRawValue, which stops the camera and lets handleText
 * choose the flow. A flow ends by leaving the page or by showing why not and restarting the camera
 * after a delay. The busy flag keeps a second code out while one is handled. Since the page can go
 * away during a wait, the coroutines test self and m_closing again before touching it.
 */
#include "features/chat/pages/qr_scanner_page/qr_scanner_view_model.h"

#include <boost/json.hpp>

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/api_config.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/services/api/current_user_uuid.h"
#include "core/services/api/one_shot.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "core/utils/json/json_fields.h"
#include "core/utils/qr_payload.h"
#include "features/chat/pages/qr_scanner_page/scanner_error_text.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/providers/contact_provider.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

const QString kUnreadable = QStringLiteral("无法识别");
const QString kOpenChatFailed = QStringLiteral("打开聊天失败，请重试");
const QString kJoinFailed = QStringLiteral("加入群组失败，请重试");
const QString kAwaitingApproval = QStringLiteral("已提交加入申请，请等待管理员审批");

// The first code's text that is not blank, trimmed.
std::optional<QString> candidateOf(const QStringList &rawValues)
{
    // Blank entries are skipped, not taken as a failure: a list of "  " and " abc " gives "abc".
    for (const QString &raw : rawValues) {
        const QString text = raw.trimmed();
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

// A field of a reply's data in its text form; nothing when absent or null.
std::optional<QString> textIn(const std::optional<boost::json::value> &data, std::string_view key)
{
    if (!data)
        return std::nullopt;
    const std::optional<std::string> text = json::JsonFields(*data).optionalTextForm(key);
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

// A scanned value goes into a REST path only as one segment; "." and ".." cannot be one.
bool isSegment(const QString &value)
{
    // The "x" is only a leading segment to build a path around the value, so the path's own
    // validity check judges it.
    return ApiPath{QStringLiteral("x"), value}.isValid();
}

} // namespace

const QString QRScannerViewModel::kConfirmPage = QStringLiteral("DeviceLoginConfirmPage");

QRScannerViewModel::QRScannerViewModel(QObject *parent) : ViewModel(parent) {}

QRScannerViewModel::~QRScannerViewModel()
{
    // A flow waiting on the sheet ends here; it finds the page closing and does nothing more.
    m_closing = true;
    // Completed after the flag is set, since askSheet reads the flag when it resumes.
    if (m_sheetAnswer)
        m_sheetAnswer->complete(std::nullopt);
}

void QRScannerViewModel::attach(ProviderContainer &container)
{
    m_api = container.read(apiClientProvider);
    m_chats = container.read(chatServiceProvider);
    m_chatList = container.read(chatListProvider);
    m_contacts = container.read(contactListProvider);
    m_router = container.read(appRouterProvider);
    m_bars = container.read(appSnackBarProvider);
    m_ownUuid = container.read(currentUserUuidProvider);
    m_scanner = (*container.read(qrScannerFactoryProvider))();
    m_resume = std::make_unique<SingleTimer>(container.scheduler());
    connect(m_scanner.get(), &QrScanner::detected, this, &QRScannerViewModel::handleDetect);
    connect(m_scanner.get(), &QrScanner::errorChanged, this, &QRScannerViewModel::changed);
    connect(m_scanner.get(), &QrScanner::torchAvailabilityChanged, this, &QRScannerViewModel::changed);
    // The view may have handed over its preview before the scanner existed; setPreview stored it
    // for this moment.
    m_scanner->setPreview(m_preview);
}

void QRScannerViewModel::setPreview(QObject *preview)
{
    if (preview == m_preview)
        return;
    m_preview = preview;
    if (m_scanner)
        m_scanner->setPreview(preview);
    Q_EMIT changed();
}

void QRScannerViewModel::onFirstFrameShown()
{
    // The camera starts by itself once the preview is first shown.
    retry();
}

bool QRScannerViewModel::hasScannerError() const
{
    return m_scanner && m_scanner->error().has_value();
}

QString QRScannerViewModel::scannerErrorMessage() const
{
    // The check comes first because the error is an optional that must hold a value before it is
    // dereferenced.
    return hasScannerError() ? scannerErrorText(m_scanner->error()->kind) : QString();
}

QString QRScannerViewModel::scannerErrorDetail() const
{
    return hasScannerError() ? m_scanner->error()->detail : QString();
}

void QRScannerViewModel::retry()
{
    if (m_scanner)
        startDetached(m_scanner->start());
}

void QRScannerViewModel::showBar(const QString &text)
{
    m_bars->plain(text, AppSnackBar::kShortShownFor);
}

void QRScannerViewModel::replaceWith(const QString &location)
{
    startDetached(m_router->replace(location));
}

void QRScannerViewModel::resumeScanner()
{
    // The timer is the page's: it goes with it, so a closed page never restarts the camera.
    m_resume->start(kResumeDelay, [this] { startDetached(m_scanner->start()); });
}

// Tells whether a code repeats the last accepted one within kRepeatWindow, and records it
// otherwise. A repeat does not renew the time, so a code held before the camera is accepted again
// once the window has passed since its last acceptance. Only one text is remembered: after A then
// B, A counts as new at once.
bool QRScannerViewModel::shouldIgnore(const QString &candidate)
{
    const Scheduler::TimePoint now = container()->scheduler().now();
    if (m_lastText == candidate && now - m_lastAt < kRepeatWindow)
        return true;
    m_lastText = candidate;
    m_lastAt = now;
    return false;
}

void QRScannerViewModel::handleDetect(const QStringList &rawValues)
{
    // The container is needed for the clock shouldIgnore reads. Codes seen while busy are dropped
    // here, before they can change the remembered text.
    if (!container() || busy())
        return;
    const std::optional<QString> candidate = candidateOf(rawValues);
    // shouldIgnore comes last because it records the candidate as it answers.
    if (!candidate || shouldIgnore(*candidate))
        return;
    startDetached(processRawValue(this, *candidate));
}

QCoro::Task<> QRScannerViewModel::processRawValue(Self self, QString text)
{
    // Stays set for the whole flow, including the time a sheet or confirmation page waits for the
    // user.
    self->setBusy(true);
    // A copy of its own keeps the scanner alive through the wait, even if the page goes away
    // meanwhile.
    const std::shared_ptr<QrScanner> scanner = self->m_scanner;
    co_await scanner->stop();
    if (self && !self->m_closing)
        co_await handleText(self, text);
    if (self && !self->m_closing)
        self->setBusy(false);
}

QCoro::Task<> QRScannerViewModel::handleText(Self self, QString text)
{
    const std::optional<QuorvelQrPayload> payload = parseQuorvelQrPayload(text);
    // Login is handled before the segment check because its value travels as a page parameter; the
    // user and group values become part of a REST path.
    if (payload && payload->type == QuorvelQrType::login) {
        co_await confirmDesktopLogin(self, payload->value);
        co_return;
    }
    if (!payload || !isSegment(payload->value)) {
        self->showBar(kUnreadable);
        self->resumeScanner();
        co_return;
    }
    if (payload->type == QuorvelQrType::group)
        co_await joinGroupByInviteLink(self, payload->value);
    else
        co_await handleUser(self, payload->value);
}

QCoro::Task<> QRScannerViewModel::handleUser(Self self, QString uuid)
{
    // Compared before any request, so scanning one's own code costs no lookup.
    if (uuid == self->m_ownUuid->value()) {
        self->showBar(QStringLiteral("这是你自己的二维码"));
        self->resumeScanner();
        co_return;
    }
    const std::shared_ptr<ApiClient> api = self->m_api;
    QCoro::Task<ApiResponse<>> lookup = api->get(ApiPath{QStringLiteral("user"), uuid});
    const ApiResponse<> reply = co_await std::move(lookup);
    if (!self || self->m_closing)
        co_return;
    // A successful reply whose data is absent or null names no user, so it is treated like a
    // failed lookup.
    if (!reply.isSuccess() || !reply.data() || reply.data()->is_null()) {
        self->showBar(kUnreadable);
        self->resumeScanner();
        co_return;
    }
    const ScannedUser user = ScannedUser::fromJson(*reply.data());
    const std::shared_ptr<ContactListNotifier> contacts = self->m_contacts;
    // The contacts are loaded before the search, so the choice between chat and sheet does not
    // rest on a list not yet fetched.
    co_await contacts->loadFromServer(false);
    if (!self || self->m_closing)
        co_return;
    for (const ContactItem &contact : contacts->state()) {
        if (contact.matchesUserId(user.id)) {
            // The return right after this wait matters: the loop must not go on over a contact
            // list that may have changed meanwhile.
            co_await openPrivateChat(self, user);
            co_return;
        }
    }
    const std::optional<ScanAction> action = co_await askSheet(self, user);
    if (!self || self->m_closing)
        co_return;
    if (action == ScanAction::viewProfile) {
        self->replaceWith(AppLocations::userProfile(user.id, user.name,
                                                    user.avatar.isEmpty() ? std::nullopt : std::optional(user.avatar)));
        co_return;
    }
    if (action == ScanAction::addFriend) {
        const bool sent = co_await contacts->addContact(user.id);
        if (!self || self->m_closing)
            co_return;
        // The server's success is a request sent, waiting for the other user: "added to
        // contacts" would be false until they accept.
        self->showBar(sent ? QStringLiteral("已向 ") + user.name + QStringLiteral(" 发送好友申请，等待对方通过")
                           : QStringLiteral("添加失败，请重试"));
    }
    // Reached after a friend request, sent or not, and after a cancelled or unanswered sheet;
    // viewing the profile has already left.
    self->resumeScanner();
}

// Opens the sheet and suspends until answerSheet or the destructor completes the answer. Nothing
// comes back when the page is closing, so the caller must test the page again before reading that
// as a choice.
QCoro::Task<std::optional<QRScannerViewModel::ScanAction>> QRScannerViewModel::askSheet(Self self, ScannedUser user)
{
    const auto answer = OneShot<std::optional<ScanAction>>::create();
    self->m_sheetAnswer = answer;
    // The user and the open flag are set before the signal, so the view finds the sheet's content
    // when it reacts.
    self->m_sheetUser = user;
    self->m_sheetOpen = true;
    Q_EMIT self->changed();
    const std::optional<ScanAction> chosen = co_await *answer;
    if (!self || self->m_closing)
        co_return std::nullopt;
    self->m_sheetAnswer.reset();
    self->m_sheetOpen = false;
    Q_EMIT self->changed();
    co_return chosen;
}

void QRScannerViewModel::answerSheet(const QString &action)
{
    if (!m_sheetAnswer)
        return;
    // An unknown action leaves this empty, which handleUser treats like a cancel: no branch
    // matches and the camera resumes.
    std::optional<ScanAction> chosen;
    if (action == QLatin1String("addFriend"))
        chosen = ScanAction::addFriend;
    else if (action == QLatin1String("viewProfile"))
        chosen = ScanAction::viewProfile;
    else if (action == QLatin1String("cancel"))
        chosen = ScanAction::cancel;
    // After the sheet's own handler has returned: what follows may replace this page.
    QMetaObject::invokeMethod(
        this, [answer = m_sheetAnswer, chosen] { answer->complete(chosen); }, Qt::QueuedConnection);
}

QCoro::Task<> QRScannerViewModel::openPrivateChat(Self self, ScannedUser user)
{
    const std::shared_ptr<ChatService> chats = self->m_chats;
    QCoro::Task<ApiResponse<>> creating = chats->createPrivateChat(user.id);
    const ApiResponse<> reply = co_await std::move(creating);
    if (!self || self->m_closing)
        co_return;
    // A success without a uuid leaves this empty and falls through to the failure message, as
    // there is no conversation to open.
    const QString uuid = reply.isSuccess() ? textIn(reply.data(), "uuid").value_or(QString()) : QString();
    if (!uuid.isEmpty()) {
        AppLocations::ChatQuery query;
        query.name = user.name;
        query.type = ChatType::Private;
        if (!user.avatar.isEmpty())
            query.avatar = user.avatar;
        self->replaceWith(AppLocations::chat(uuid, query));
        co_return;
    }
    self->showBar(reply.message().isEmpty() ? kOpenChatFailed : reply.message());
    self->resumeScanner();
}

QCoro::Task<> QRScannerViewModel::joinGroupByInviteLink(Self self, QString code)
{
    const std::shared_ptr<ApiClient> api = self->m_api;
    QCoro::Task<ApiResponse<>> joining = api->post(ApiPath{QStringLiteral("chat"), QStringLiteral("invite"), code,
                                                           QStringLiteral("join")});
    const ApiResponse<> reply = co_await std::move(joining);
    if (!self || self->m_closing)
        co_return;
    const std::optional<boost::json::value> &data = reply.data();
    if (!reply.isSuccess() || !data || data->is_null()) {
        self->showBar(reply.message().isEmpty() ? kJoinFailed : reply.message());
        self->resumeScanner();
        co_return;
    }
    const boost::json::object *object = data->if_object();
    // Only a JSON true counts as waiting for approval; a missing field, another type or data that
    // is no object goes on to the chat id.
    const boost::json::value *approval = object ? object->if_contains("requires_approval") : nullptr;
    if (approval && approval->is_bool() && approval->get_bool()) {
        self->showBar(reply.message().isEmpty() ? kAwaitingApproval : reply.message());
        self->resumeScanner();
        co_return;
    }
    const QString chatId = textIn(data, "chat_id").value_or(QString());
    if (chatId.isEmpty()) {
        self->showBar(kJoinFailed);
        self->resumeScanner();
        co_return;
    }
    AppLocations::ChatQuery query;
    query.name = textIn(data, "chat_name").value_or(QStringLiteral("群组"));
    const QString avatar = textIn(data, "chat_avatar").value_or(QString());
    if (!avatar.isEmpty())
        query.avatar = ApiConfig::getMediaUrl(avatar);
    bool readable = false;
    // An absent or non-numeric type fails to parse and falls back to a group: "3" gives a channel,
    // "2" or an empty text a group.
    const qint64 kind = textIn(data, "chat_type").value_or(QString()).toLongLong(&readable);
    query.type = readable && kind == 3 ? ChatType::Channel : ChatType::Group;
    const std::shared_ptr<ChatListNotifier> chatList = self->m_chatList;
    // Awaited before the page is replaced, so the refresh of the chat list has ended by the time
    // the joined conversation opens.
    co_await chatList->refresh();
    if (!self || self->m_closing)
        co_return;
    self->replaceWith(AppLocations::chat(chatId, query));
}

QCoro::Task<> QRScannerViewModel::confirmDesktopLogin(Self self, QString ticket)
{
    // The ticket reaches the confirmation page only, which asks; it is never logged or kept.
    const std::shared_ptr<AppRouter> router = self->m_router;
    QCoro::Task<QVariant> asking = router->pushPage(kConfirmPage, {{QStringLiteral("ticketId"), ticket}});
    const QVariant confirmed = co_await std::move(asking);
    if (!self || self->m_closing)
        co_return;
    // The type is checked as well because QVariant would also turn a text such as "abc" into true.
    // A page left without an answer counts as not confirmed.
    if (confirmed.typeId() == QMetaType::Bool && confirmed.toBool()) {
        self->showBar(QStringLiteral("已确认登录桌面设备"));
        self->close();
        co_return;
    }
    self->resumeScanner();
}

void QRScannerViewModel::pickFromGallery()
{
    if (container() && !busy())
        Q_EMIT galleryRequested();
}

void QRScannerViewModel::analyzePicked(const QUrl &file)
{
    // Busy is tested again because a camera code may have started a flow since the picture was
    // requested.
    if (!container() || busy() || !file.isLocalFile())
        return;
    startDetached(analyze(this, file.toLocalFile()));
}

QCoro::Task<> QRScannerViewModel::analyze(Self self, QString path)
{
    self->setBusy(true);
    const std::shared_ptr<QrScanner> scanner = self->m_scanner;
    co_await scanner->stop();
    if (!self || self->m_closing)
        co_return;
    // The repeat window is the camera's: a picture is read every time it is picked.
    QCoro::Task<std::optional<QStringList>> reading = scanner->analyzeImage(path);
    const std::optional<QStringList> texts = co_await std::move(reading);
    if (!self || self->m_closing)
        co_return;
    // A failed reading and a picture holding only blank codes end the same way, as unreadable.
    const std::optional<QString> candidate = texts ? candidateOf(*texts) : std::nullopt;
    if (!candidate) {
        self->showBar(kUnreadable);
        self->resumeScanner();
        // Cleared here because this exit skips processRawValue, which otherwise clears the flag
        // when its flow ends.
        self->setBusy(false);
        co_return;
    }
    co_await processRawValue(self, *candidate);
}

void QRScannerViewModel::toggleTorch()
{
    if (!m_scanner)
        return;
    run(m_scanner->toggleTorch(), [this](bool done) {
        // Flipped after every request that did not fail.
        if (!done)
            return;
        m_torchOn = !m_torchOn;
        Q_EMIT changed();
    });
}

} // namespace lanmere
