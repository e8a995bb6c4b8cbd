// The message operations of ChatService: sending and editing under the message crypto mode,
// reading server messages with their sealed bodies opened, history, read marks, forwards,
// recalls, reactions and the pinned message.

#include "chat_service.h"

#include <boost/json/array.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/chat_service_p.h"
#include "core/services/e2ee/e2ee_service.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

using chat_service_detail::utf8;

namespace {

// Code for responses made on this side, when strict mode stops a message before any request is
// sent. Callers see it in the same place as a server code.
constexpr qint64 kLocalRefusal = 460;
// The limit sent by getMessages; syncMessages sends none.
constexpr int kPageSize = 30;

// Builds a response without data from a UTF-8 literal. The default T fits methods that return an
// untyped ApiResponse, such as editMessage; sendMessage has to name Message.
template <typename T = boost::json::value>
ApiResponse<T> refused(const char *text)
{
    return ApiResponse<T>(kLocalRefusal, QString::fromUtf8(text));
}

boost::json::array jsonTexts(const QStringList &texts)
{
    boost::json::array array;
    array.reserve(std::size_t(texts.size()));
    for (const QString &text : texts)
        array.emplace_back(utf8(text));
    return array;
}

// The range is tested before the cast, because a 64-bit type can shrink to a valid-looking int:
// 4294967297 would typically become 1. isSealedType then has the final say among 1 to 10.
bool isEncryptable(std::int64_t type)
{
    return type > 0 && type <= 10 && E2EEService::isSealedType(int(type));
}

// What an unopenable sealed message shows, by the type it arrived with.
const char *placeholderFor(std::int64_t type)
{
    switch (type) {
    case Message::Image:
        return "[加密图片]";
    case Message::Video:
        return "[加密视频]";
    case Message::Voice:
        return "[加密语音]";
    case Message::File:
        return "[加密文件]";
    case Message::Location:
        return "[加密位置]";
    case Message::ContactCard:
        return "[加密名片]";
    // Covers text as well as types not listed above, so an unknown number still gets a readable
    // line.
    default:
        return "[加密消息]";
    }
}

// Message::fromJson, naming the failing field on the console (never the content).
std::optional<Message> readMessage(const boost::json::object &json)
{
    json::JsonFields fields(json);
    Message message = Message::read(fields);
    // Message::read returns a message even when a field failed, so ok() has to be asked before
    // that message is used.
    if (!fields.ok()) {
        qCWarning(lcChatService).noquote() << "unreadable message:" << QString::fromStdString(fields.error()->describe());
        return std::nullopt;
    }
    return message;
}

// Pinning, unpinning and reading the pinned message share this path and differ only in the HTTP
// method: POST, DELETE and GET.
ApiPath pinPath(const QString &chatId)
{
    return ApiPath{QStringLiteral("chat"), chatId, QStringLiteral("pin-message")};
}

// Folds two outcomes into one: a decryption that failed, and one that succeeded but gave no
// content. parseIncomingMessage treats both as a message that can't be opened.
std::optional<E2EEDecryptResult> openedOrNothing(const E2EEResult<std::optional<E2EEDecryptResult>> &result)
{
    return result.isOk() ? result.value() : std::nullopt;
}

} // namespace

// Wraps the object as a JSON value and posts it. The client pointer is copied into the frame, so
// this coroutine does not need the service itself after it suspends.
QCoro::Task<ApiResponse<>> ChatService::post(ApiPath path, boost::json::object body)
{
    const auto client = m_apiClient;
    boost::json::value payload(std::move(body));
    co_return co_await client->post(std::move(path), std::move(payload));
}

// Builds the body for the current crypto mode, posts it and parses the echoed message. Outside
// strict mode content, reply and mentions travel as plain fields; in strict mode they go only into
// the sealed e2ee field, while chat_id, type and msg_id stay outside it. If the server's refusal
// suggests an outdated mode, the mode is refreshed and the message is sent once more.
QCoro::Task<ApiResponse<Message>> ChatService::sendMessage(QString chatId, MessageContent content, std::int64_t type,
                                                           std::optional<QString> msgId,
                                                           std::optional<ReplyInfo> replyTo,
                                                           std::optional<QStringList> mentions, bool allowModeRetry)
{
    const auto self = shared_from_this();
    boost::json::object contentJson = content.toJson();
    boost::json::object body{{"chat_id", utf8(chatId)}, {"type", type}};
    // An empty id counts as absent, so no blank msg_id is sent.
    if (msgId && !msgId->isEmpty())
        body["msg_id"] = utf8(*msgId);

    const MessageCryptoMode mode = co_await loadMessageCryptoMode();
    if (mode != MessageCryptoMode::Strict) {
        body["content"] = contentJson;
        if (replyTo)
            body["reply_to"] = replyTo->toJson();
        if (mentions)
            body["mentions"] = jsonTexts(*mentions);
    } else if (!isEncryptable(type)) {
        // Refuses instead of falling back to plain text: in strict mode no request goes out with
        // unsealed content.
        co_return refused<Message>("严格加密模式下，当前消息类型暂不支持发送");
    } else {
        std::optional<boost::json::object> replyJson;
        if (replyTo)
            replyJson = replyTo->toJson();
        QStringList mentionList = mentions.value_or(QStringList());
        const auto sealed = co_await m_e2ee->encryptMessage(chatId, contentJson, int(type), std::move(replyJson),
                                                            std::move(mentionList));
        // Two different failures are told apart here: an error, which gets its own message, and a
        // success without a payload, which is refused just below. Only past both checks may
        // sealed.value() be dereferenced.
        if (!sealed)
            co_return ApiResponse<Message>(kLocalRefusal, strictCryptoFailureMessage(sealed.error(), CryptoAction::Send));
        if (!sealed.value())
            co_return refused<Message>("严格加密模式下，当前消息必须使用端到端加密发送");
        body["e2ee"] = sealed.value()->e2ee.toJson();
    }

    const ApiPath path("/message/send");
    const ApiResponse<> reply = co_await post(path, std::move(body));
    // The recursive call passes false for allowModeRetry, so a message is posted at most twice
    // however the server answers.
    if (!reply.isSuccess() && allowModeRetry && shouldRetryAfterCryptoModeRefresh(reply.message(), CryptoAction::Send)) {
        co_await refreshMessageCryptoMode();
        // Starts over from the original arguments, which is why nothing above moves out of
        // content, replyTo or mentions. The body has to be rebuilt, since the refreshed mode may
        // call for the other form. The same msgId is used again.
        co_return co_await sendMessage(chatId, content, type, msgId, replyTo, mentions, false);
    }
    // A success whose data is not an object also ends here: the caller sees a success code with no
    // message and must check for data.
    if (!reply.isSuccess() || !reply.data() || !reply.data()->is_object())
        co_return ApiResponse<Message>(reply.code(), reply.message());
    boost::json::object received = reply.data()->get_object();
    // The echoed message may come back sealed, so it takes the same way as received ones.
    std::optional<Message> sent = co_await parseIncomingMessage(std::move(received));
    if (!sent)
        co_return ApiResponse<Message>();
    co_return ApiResponse<Message>(reply.code(), reply.message(), std::move(*sent));
}

// Turns one server message into a Message, opening its e2ee body if it has one. An unopenable body
// is not an error: the message is still returned, with a placeholder if no readable content came
// along. Nothing is returned only when the fields themselves can't be read. It takes the object by
// value because it rewrites it.
QCoro::Task<std::optional<Message>> ChatService::parseIncomingMessage(boost::json::object json)
{
    const auto self = shared_from_this();
    const boost::json::value *sealedJson = json.if_contains("e2ee");
    // An e2ee field that is null or not an object counts as no sealed body, and the message is
    // read as it stands.
    if (!sealedJson || !sealedJson->is_object())
        co_return readMessage(json);

    std::optional<E2EEDecryptResult> opened;
    // A payload that doesn't parse leaves opened empty and so ends like a failed decryption.
    if (std::optional<E2EEPayload> payload = E2EEPayload::fromJson(*sealedJson)) {
        const auto result = co_await m_e2ee->decryptPayload(std::move(*payload));
        opened = openedOrNothing(result);
    }
    // Has to come after the payload was read, because sealedJson points into this object and is no
    // longer valid once the key is gone.
    json.erase("e2ee");

    // The opened values replace the outer ones. A reply or mention list missing from the sealed
    // part is erased from the outside too, so the result never mixes sealed content with an
    // unsealed reply or mentions.
    if (opened) {
        json["content"] = std::move(opened->content);
        if (opened->replyTo)
            json["reply_to"] = std::move(*opened->replyTo);
        else
            json.erase("reply_to");
        if (opened->mentions)
            json["mentions"] = jsonTexts(*opened->mentions);
        else
            json.erase("mentions");
        co_return readMessage(json);
    }

    json::JsonFields fields(json);
    // Taken before the type is overwritten below, since it picks the placeholder. A missing type
    // counts as text.
    const std::int64_t arrivedAs = fields.optionalTruncatedInteger("type").value_or(Message::Text);
    if (!fields.ok()) {
        qCWarning(lcChatService).noquote() << "unreadable message:" << QString::fromStdString(fields.error()->describe());
        co_return std::nullopt;
    }
    const boost::json::object *plain = fields.object("content");
    // Readable content next to an unopenable body is kept with its own type. Otherwise an image,
    // for example, becomes a text message saying "[加密图片]"; the type must change along with the
    // content, because the new content has only a text field. The plain pointer must not be used
    // after these writes, which may move the object's storage.
    if (!plain || plain->empty()) {
        json["type"] = Message::Text;
        json["content"] = boost::json::object{{"text", placeholderFor(arrivedAs)}};
        json.erase("reply_to");
        json.erase("mentions");
    }
    co_return readMessage(json);
}

// Parses the messages one at a time, so the result keeps the server's order. Elements that aren't
// objects are skipped, so [object, null, object] gives two messages, but one unreadable object
// fails the whole list. A message that merely can't be decrypted does not, as it comes back as a
// placeholder.
QCoro::Task<std::optional<QList<Message>>> ChatService::parseMessageList(boost::json::array list)
{
    const auto self = shared_from_this();
    QList<Message> messages;
    messages.reserve(qsizetype(list.size()));
    for (const boost::json::value &element : list) {
        if (!element.is_object())
            continue;
        // The elements are const here, and parseIncomingMessage changes the object it is given, so
        // it gets a copy.
        boost::json::object copy = element.get_object();
        std::optional<Message> message = co_await parseIncomingMessage(std::move(copy));
        if (!message)
            co_return std::nullopt;
        messages.append(std::move(*message));
    }
    co_return messages;
}

// Fetches one batch of history. Without beforeSeq the key is left out of the query altogether, so
// no sentinel number is sent.
QCoro::Task<ApiResponse<QList<Message>>> ChatService::getMessages(QString chatId, std::optional<std::int64_t> beforeSeq)
{
    const auto self = shared_from_this();
    QueryParameters query{{QStringLiteral("chat_id"), chatId}};
    if (beforeSeq)
        query.append({QStringLiteral("before_seq"), QString::number(*beforeSeq)});
    query.append({QStringLiteral("limit"), QString::number(kPageSize)});
    const ApiPath path("/message/list");
    const ApiResponse<> reply = co_await m_apiClient->get(path, std::move(query));
    // Failure and null data both carry an empty list with the server's code, so callers tell them
    // apart by the code. Data of another shape gives a default-constructed response instead.
    if (!reply.isSuccess() || !reply.data() || reply.data()->is_null())
        co_return ApiResponse<QList<Message>>(reply.code(), reply.message(), QList<Message>());
    if (!reply.data()->is_array())
        co_return ApiResponse<QList<Message>>();
    boost::json::array list = reply.data()->get_array();
    std::optional<QList<Message>> messages = co_await parseMessageList(std::move(list));
    if (!messages)
        co_return ApiResponse<QList<Message>>();
    co_return ApiResponse<QList<Message>>(reply.code(), reply.message(), std::move(*messages));
}

// Accepts the messages as a bare array or under "messages" in an object. {} and {"messages": null}
// mean nothing new and give an empty list; any other non-array value is rejected. lastSeq is sent
// as given.
QCoro::Task<ApiResponse<QList<Message>>> ChatService::syncMessages(QString chatId, std::int64_t lastSeq)
{
    const auto self = shared_from_this();
    boost::json::object body{{"chat_id", utf8(chatId)}, {"last_seq", lastSeq}};
    const ApiPath path("/message/sync");
    const ApiResponse<> reply = co_await post(path, std::move(body));
    if (!reply.isSuccess() || !reply.data() || reply.data()->is_null())
        co_return ApiResponse<QList<Message>>(reply.code(), reply.message(), QList<Message>());
    // Points into reply, a local that lives to the end of the coroutine; the array is copied out
    // before it is handed to parseMessageList.
    const boost::json::value *list = &*reply.data();
    if (const boost::json::object *wrapped = list->if_object())
        list = wrapped->if_contains("messages");
    if (!list || list->is_null())
        co_return ApiResponse<QList<Message>>(reply.code(), reply.message(), QList<Message>());
    if (!list->is_array())
        co_return ApiResponse<QList<Message>>();
    boost::json::array elements = list->get_array();
    std::optional<QList<Message>> messages = co_await parseMessageList(std::move(elements));
    if (!messages)
        co_return ApiResponse<QList<Message>>();
    co_return ApiResponse<QList<Message>>(reply.code(), reply.message(), std::move(*messages));
}

QCoro::Task<ApiResponse<>> ChatService::markAsRead(QString chatId, std::int64_t msgSeq)
{
    const auto self = shared_from_this();
    boost::json::object body{{"chat_id", utf8(chatId)}, {"msg_seq", msgSeq}};
    const ApiPath path("/message/read");
    co_return co_await post(path, std::move(body));
}

// Follows sendMessage's pattern, with the same single retry, but handles text only: strict mode
// seals the new text as Message::Text, with no reply or mentions passed along.
QCoro::Task<ApiResponse<>> ChatService::editMessage(QString chatId, QString msgId, QString newText, bool allowModeRetry)
{
    const auto self = shared_from_this();
    boost::json::object body{{"chat_id", utf8(chatId)}, {"msg_id", utf8(msgId)}};
    const MessageCryptoMode mode = co_await loadMessageCryptoMode();
    if (mode != MessageCryptoMode::Strict) {
        // The plain form sends the text as a bare string, while the sealed form below wraps it in
        // an object with a "text" key, the shape used for text content.
        body["content"] = utf8(newText);
    } else {
        boost::json::object content{{"text", utf8(newText)}};
        const auto sealed = co_await m_e2ee->encryptMessage(chatId, std::move(content), Message::Text);
        if (!sealed)
            co_return ApiResponse<>(kLocalRefusal, strictCryptoFailureMessage(sealed.error(), CryptoAction::Edit));
        if (!sealed.value())
            co_return refused("严格加密模式下，编辑消息必须使用端到端加密");
        body["e2ee"] = sealed.value()->e2ee.toJson();
    }

    const ApiPath path("/message/edit");
    const ApiResponse<> reply = co_await post(path, std::move(body));
    // Returns the reply as it is on success, on the second attempt, and for failures that have
    // nothing to do with the mode.
    if (reply.isSuccess() || !allowModeRetry || !shouldRetryAfterCryptoModeRefresh(reply.message(), CryptoAction::Edit))
        co_return reply;
    co_await refreshMessageCryptoMode();
    co_return co_await editMessage(chatId, msgId, newText, false);
}

// Sends only ids and no content, so the crypto mode is not consulted.
QCoro::Task<ApiResponse<Message>> ChatService::forwardMessage(QString sourceChatId, QString sourceMsgId,
                                                              QString targetChatId)
{
    const auto self = shared_from_this();
    boost::json::object body{{"source_chat_id", utf8(sourceChatId)},
                             {"source_msg_id", utf8(sourceMsgId)},
                             {"target_chat_id", utf8(targetChatId)}};
    const ApiPath path("/message/forward");
    boost::json::value payload(std::move(body));
    co_return co_await m_apiClient->post(path, std::move(payload), &Message::fromJson);
}

QCoro::Task<ApiResponse<>> ChatService::revokeMessage(QString chatId, QString msgId)
{
    const auto self = shared_from_this();
    boost::json::object body{{"chat_id", utf8(chatId)}, {"msg_id", utf8(msgId)}};
    const ApiPath path("/message/revoke");
    co_return co_await post(path, std::move(body));
}

// addReaction and removeReaction send the same three fields; only the path decides which one
// happens.
QCoro::Task<ApiResponse<>> ChatService::addReaction(QString chatId, QString msgId, QString emoji)
{
    const auto self = shared_from_this();
    boost::json::object body{{"chat_id", utf8(chatId)}, {"msg_id", utf8(msgId)}, {"emoji", utf8(emoji)}};
    const ApiPath path("/message/reaction/add");
    co_return co_await post(path, std::move(body));
}

QCoro::Task<ApiResponse<>> ChatService::removeReaction(QString chatId, QString msgId, QString emoji)
{
    const auto self = shared_from_this();
    boost::json::object body{{"chat_id", utf8(chatId)}, {"msg_id", utf8(msgId)}, {"emoji", utf8(emoji)}};
    const ApiPath path("/message/reaction/remove");
    co_return co_await post(path, std::move(body));
}

QCoro::Task<ApiResponse<>> ChatService::pinMessage(QString chatId, QString messageId)
{
    const auto self = shared_from_this();
    boost::json::object body{{"message_id", utf8(messageId)}};
    const ApiPath path = pinPath(chatId);
    co_return co_await post(path, std::move(body));
}

// Takes no message id, since the path names only the chat.
QCoro::Task<ApiResponse<>> ChatService::unpinMessage(QString chatId)
{
    const auto self = shared_from_this();
    const ApiPath path = pinPath(chatId);
    co_return co_await m_apiClient->deleteRequest(path);
}

// Hands back the raw reply, so its data has not been through parseIncomingMessage and a sealed
// body in it would still be closed.
QCoro::Task<ApiResponse<>> ChatService::getPinnedMessage(QString chatId, GetThrottle throttle)
{
    const auto self = shared_from_this();
    const ApiPath path = pinPath(chatId);
    QueryParameters noQuery;
    co_return co_await m_apiClient->get(path, std::move(noQuery), throttle);
}

} // namespace lanmere
