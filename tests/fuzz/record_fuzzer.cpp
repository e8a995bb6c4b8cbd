// libFuzzer target over the wire-record readers: any input must give a record or nothing,
// never a crash, and whatever a record's writer produces must read back.

#include <boost/json/value.hpp>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/services/api/api_config.h"
#include "core/services/api/chat.h"
#include "core/services/api/message.h"
#include "core/services/api/system_settings.h"
#include "core/services/api/user.h"
#include "core/services/api/ws_message.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"
#include "features/wallet/models/recharge_method.h"
#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transaction.h"
#include "features/wallet/models/transfer_info.h"
#include "features/wallet/models/wallet_body_id.h"
#include "features/wallet/models/wallet_info.h"
#include "features/wallet/models/wallet_settings.h"
#include "features/wallet/models/withdraw_method.h"

using namespace lanmere;

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "record fuzzer: %s\n", what);
    std::abort();
}

// The writer's text must be JSON and must read back through the same reader.
template<class Record>
void writeAndReadBack(const Record &record, const char *name)
{
    const std::string text = json::write(record.toJson());
    const std::optional<boost::json::value> again = json::parse(text);
    if (!again)
        fail(name);
    if (!Record::fromJson(*again))
        fail(name);
}

template<class Record>
void readOnly(const boost::json::value &value)
{
    (void)Record::fromJson(value);
}

template<class Record>
void readAndWrite(const boost::json::value &value, const char *name)
{
    if (const std::optional<Record> record = Record::fromJson(value))
        writeAndReadBack(*record, name);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ApiConfig::updateServer(QStringLiteral("https://im.example.com"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    (void)walletBodyId(QString::fromUtf8(text.data(), qsizetype(text.size())));

    // The socket's own path: the frame as text, decoded into its arena, the message read out.
    if (const std::optional<WSIncomingFrame> frame = WSIncomingFrame::decode(
            QString::fromUtf8(text.data(), qsizetype(text.size())))) {
        if (const boost::json::value *message = frame->object->if_contains("message"))
            (void)Message::fromJson(*message);
    }

    const std::optional<boost::json::value> value = json::parse(text);
    if (!value)
        return 0;
    readAndWrite<User>(*value, "User");
    readOnly<Chat>(*value);
    readOnly<Message>(*value);
    readOnly<ReactionInfo>(*value);
    readAndWrite<MessageContent>(*value, "MessageContent");
    readAndWrite<ReplyInfo>(*value, "ReplyInfo");
    readAndWrite<MediaInfo>(*value, "MediaInfo");
    readAndWrite<VoiceInfo>(*value, "VoiceInfo");
    readAndWrite<FileInfo>(*value, "FileInfo");
    readAndWrite<LocationInfo>(*value, "LocationInfo");
    readAndWrite<ContactCardInfo>(*value, "ContactCardInfo");
    readAndWrite<StickerInfo>(*value, "StickerInfo");
    readAndWrite<SystemSettings>(*value, "SystemSettings");
    // The wallet's message bodies are written back into chat messages: they must read again.
    readAndWrite<RedPacketInfo>(*value, "RedPacketInfo");
    readAndWrite<TransferInfo>(*value, "TransferInfo");
    readOnly<WalletInfo>(*value);
    readOnly<Transaction>(*value);
    readOnly<RechargeMethod>(*value);
    readOnly<WalletSettings>(*value);
    readOnly<WithdrawMethod>(*value);
    // A message's content is read from inside it: give the nested readers the same input.
    if (const std::optional<Message> message = Message::fromJson(*value))
        writeAndReadBack(message->content, "Message.content");
    return 0;
}
