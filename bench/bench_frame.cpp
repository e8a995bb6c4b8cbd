// Socket frames to message records: the socket's own steps for a "new_message" frame (the
// text as the socket receives it decoded, dispatched by type through the handler registry,
// a handler reading its Message) against a plain boost::json::parse of the same text in
// UTF-8, and against that parse with the UTF-16 to UTF-8 step included. Prints both ratios,
// and the decode and the reader each against the plain parse.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QString>

#include <boost/json.hpp>

#include "bench_timing.h"
#include "core/services/api/api_config.h"
#include "core/services/api/message.h"
#include "core/services/api/ws_handler_registry.h"
#include "core/services/api/ws_message.h"

using namespace lanmere;

namespace {

// Bounds the index arithmetic below: isoTime multiplies its argument by 7919 in int, which stays
// in range up to 271181, so a much larger count would need wider types there.
constexpr int kFrames = 100000;
// Each measurement keeps its fastest round, so a round slowed by other load on the machine does
// not move the result.
constexpr int kRounds = 7;

using bench::millisecondsOf;

// A small fixed generator, so every run reads the same frames.
class Dice
{
public:
    std::uint32_t next()
    {
        // A 64-bit linear congruential step that wraps modulo 2^64. The low bits of such a state
        // repeat with short periods, so the return takes the top 31 bits, giving values from 0 to
        // 2147483647.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(m_state >> 33);
    }
    // Needs n above zero, since it divides by it; the result runs from 0 to n - 1.
    std::uint32_t below(std::uint32_t n) { return next() % n; }
    // N is deduced from the array argument, so the index stays in range when entries are added to
    // a table; a changed table length does change which entries are picked.
    template<class T, std::size_t N>
    const T &pick(const T (&items)[N]) { return items[below(N)]; }

private:
    // The seed is constant and every draw advances this one state, so adding, removing or
    // reordering a draw changes all frames generated after it.
    std::uint64_t m_state = 0x5eed;
};

// Mixed scripts make the conversions do real work: a Chinese character is one UTF-16 unit but
// three UTF-8 bytes, and 👍 is a surrogate pair and four bytes.
const char *const kTexts[] = {
    "好的，明天下午三点在老地方见，记得带上合同的复印件",
    "Lunch today? The new noodle place on the corner opened this week.",
    "收到，我这边马上处理一下，稍后给你回复",
    "Can you send me the slides from this morning's meeting before five?",
    "哈哈哈 太好了，周末一起去爬山吧 🏔️",
    "The build is green again, I merged the fix for the login screen.",
    "我已经把报告放在共享文件夹里了，麻烦看一下第三部分",
    "ok 👍",
};
const char *const kNames[] = {"张伟", "李娜", "Wang Fang", "陈静", "Alex Chen", "刘洋", "赵敏", "Maria Li"};
const char *const kEmoji[] = {"👍", "❤️", "😂", "🎉", "👀"};

std::string isoTime(int i)
{
    // The text takes 27 characters and the terminator, so 40 bytes leave room.
    char out[40];
    // Days stop at 28 so that every month is valid. For i = 13 the fields give
    // 2024-02-14T13:13:01.102947Z: month 1 + 1, day 1 + 13, second 13 / 7, fraction 13 * 7919.
    std::snprintf(out, sizeof out, "2024-%02d-%02dT%02d:%02d:%02d.%06dZ", 1 + i % 12, 1 + i % 28, i % 24, i % 60,
                  (i / 7) % 60, (i * 7919) % 1000000);
    return out;
}

std::string userId(Dice &dice)
{
    // Draws from 5000 ids, u_100000 to u_104999, so the same users recur across the frames.
    return "u_" + std::to_string(100000 + dice.below(5000));
}

std::string avatar(int i, Dice &dice)
{
    const std::string file = "/uploads/avatars/" + std::to_string(dice.below(100000)) + ".jpg";
    // Two frames in three keep the server-relative path. The rest rotate through the absolute
    // forms by i / 3: i = 0 takes the first, i = 3 the second, i = 6 the third.
    if (i % 3 != 0)
        return file;
    // The absolute third: the server's own host, a CDN, a LAN address of the upload store.
    switch ((i / 3) % 3) {
    case 0: return "https://im.example.com" + file;
    // Draws a second number and drops the path built above, so this case advances the generator
    // once more than the others.
    case 1: return "https://cdn.example-static.com/a/" + std::to_string(dice.below(100000)) + ".jpg?w=128";
    default: return "http://192.168.10.4:9000" + file;
    }
}

// One "new_message" frame of the mix: seven in ten text, the rest image, file and voice;
// replies, reactions and mentions on some of each.
std::string makeFrame(int i, Dice &dice)
{
    boost::json::object content;
    std::int64_t type = 1;
    // One draw from 0 to 9 fixes the kind: 0 to 6 text, 7 image, 8 file, 9 voice. Each branch sets
    // the type number together with the content key that goes with it.
    const std::uint32_t kind = dice.below(10);
    if (kind < 7) {
        content["text"] = dice.pick(kTexts);
    } else if (kind == 7) {
        type = 2;
        boost::json::object media;
        media["url"] = "/uploads/images/2024/" + std::to_string(dice.below(1000000)) + ".jpg";
        media["thumbnail"] = "/uploads/images/2024/thumb_" + std::to_string(dice.below(1000000)) + ".jpg";
        media["width"] = 1080;
        media["height"] = 1440;
        media["size"] = 200000 + dice.below(800000);
        media["mime_type"] = "image/jpeg";
        content["media"] = std::move(media);
    } else if (kind == 8) {
        type = 5;
        boost::json::object file;
        file["url"] = "/uploads/files/" + std::to_string(dice.below(1000000)) + ".pdf";
        file["name"] = "季度报告-Q" + std::to_string(1 + dice.below(4)) + ".pdf";
        file["size"] = 1000000 + dice.below(9000000);
        file["mime_type"] = "application/pdf";
        content["file"] = std::move(file);
    } else {
        type = 4;
        boost::json::object voice;
        voice["url"] = "/uploads/voice/" + std::to_string(dice.below(1000000)) + ".m4a";
        voice["duration"] = 1000 + dice.below(59000);
        voice["size"] = 8000 + dice.below(90000);
        content["voice"] = std::move(voice);
    }

    boost::json::object message;
    // Row ids come as numbers from some endpoints and as texts from others.
    if (i % 2 == 0)
        message["id"] = 80000000 + i;
    else
        message["id"] = "row-" + std::to_string(80000000 + i);
    // The offset keeps the last group at twelve digits and makes the id unique per frame; it
    // exceeds 32 bits, hence the LL suffix.
    message["msg_id"] = "4f1c2a9e-7b3d-4e8a-9c1f-" + std::to_string(100000000000LL + i);
    message["chat_id"] = "c_" + std::to_string(7000 + dice.below(300));
    message["seq"] = 1000 + i;
    message["sender_id"] = userId(dice);
    message["sender_name"] = dice.pick(kNames);
    message["sender_avatar"] = avatar(i, dice);
    if (i % 5 == 0)
        message["sender_nickname_color"] = "#e5533d";
    message["type"] = type;
    message["content"] = std::move(content);
    if (dice.below(5) == 0) {
        boost::json::object reply;
        // Names one of the ids 0 to i, so a reply points at a frame generated so far or at itself.
        // The + 1 also keeps the divisor above zero for the first frame.
        reply["msg_id"] = "4f1c2a9e-7b3d-4e8a-9c1f-" + std::to_string(100000000000LL + dice.below(i + 1));
        reply["sender_id"] = userId(dice);
        reply["sender_name"] = dice.pick(kNames);
        reply["content"] = dice.pick(kTexts);
        message["reply_to"] = std::move(reply);
    }
    if (dice.below(4) == 0) {
        boost::json::array reactions;
        // The count, one or two, is drawn once in the loop's initialiser; drawing it in the
        // condition would consume a number per pass.
        for (std::uint32_t r = 0, n = 1 + dice.below(2); r < n; ++r) {
            boost::json::object reaction;
            reaction["emoji"] = dice.pick(kEmoji);
            reaction["user_id"] = userId(dice);
            reaction["user_name"] = dice.pick(kNames);
            reaction["created_at"] = isoTime(i + int(r));
            reactions.push_back(std::move(reaction));
        }
        message["reactions"] = std::move(reactions);
    }
    if (dice.below(6) == 0)
        message["mentions"] = boost::json::array{boost::json::string(userId(dice))};
    message["status"] = 1;
    message["is_revoked"] = false;
    message["is_edited"] = false;
    message["burn_after_read"] = false;
    message["burn_after_seconds"] = 0;
    message["created_at"] = isoTime(i);

    boost::json::object frame;
    frame["type"] = "new_message";
    frame["seq"] = 500000 + i;
    frame["message"] = std::move(message);
    return boost::json::serialize(frame);
}

void report(const char *what, double ours, double base)
{
    // Both times are milliseconds for the whole set: 100 ms over 100000 frames is 1000 ns a frame,
    // and against a base of 50 ms the ratio is 2.00.
    std::printf("  %-44s %8.1f ns/frame   ratio %.2f\n", what, ours * 1e6 / kFrames, ours / base);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The same host as the first absolute form in avatar(), so those pictures belong to the
    // configured server.
    ApiConfig::updateServer(QStringLiteral("https://im.example.com"));

    Dice dice;
    std::vector<std::string> utf8;
    std::vector<QString> texts; // as the socket receives them
    utf8.reserve(kFrames);
    texts.reserve(kFrames);
    std::size_t bytes = 0;
    for (int i = 0; i < kFrames; ++i) {
        utf8.push_back(makeFrame(i, dice));
        texts.push_back(QString::fromStdString(utf8.back()));
        bytes += utf8.back().size();
    }

    // The socket's registry with the message reader as the "new_message" handler.
    std::size_t read = 0;
    // Collects something from each result and is printed at the end, so the optimiser cannot
    // discard the measured work as unused.
    std::size_t sink = 0;
    WsHandlerRegistry registry;
    // Captures the counters by reference, so they are declared before the registry. A frame
    // without a message object is passed over here and shows up as a shortfall in the count
    // checked after the rounds.
    registry.add(QStringLiteral("new_message"), [&](const boost::json::object &frame) {
        const boost::json::value *value = frame.if_contains("message");
        if (!value || !value->is_object())
            return;
        if (const std::optional<Message> message = Message::fromJson(*value)) {
            ++read;
            sink += std::size_t(message->seq) + std::size_t(message->senderAvatar.value_or(QString()).size());
        }
    });

    // The message objects already parsed, for the reader's share alone.
    std::vector<boost::json::value> parsedMessages;
    // Filled outside the timed sections, so the reader's figure contains no parsing.
    parsedMessages.reserve(kFrames);
    for (const std::string &text : utf8)
        parsedMessages.push_back(boost::json::parse(text).as_object().at("message"));

    // Larger than any real time, so the first round replaces each starting value.
    double ours = 1e300;
    double raw = 1e300;
    double rawWithConversion = 1e300;
    double decodeOnly = 1e300;
    double readerOnly = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        // Reset per round, so the check after the loop compares the last round's count with the
        // number of frames rather than a running total.
        read = 0;
        ours = std::min(ours, millisecondsOf([&] {
            for (const QString &text : texts) {
                if (const std::optional<WSIncomingFrame> frame = WSIncomingFrame::decode(text))
                    registry.dispatch(frame->type, *frame->object);
            }
        }));
        // The parsed value is a temporary destroyed inside the lambda, so this baseline includes
        // freeing it, as the other parsing loops do.
        raw = std::min(raw, millisecondsOf([&] {
            for (const std::string &text : utf8)
                sink += boost::json::parse(text).as_object().size();
        }));
        rawWithConversion = std::min(rawWithConversion, millisecondsOf([&] {
            for (const QString &text : texts) {
                // The string_view below points into this array, so it must stay alive through the
                // parse.
                const QByteArray bytesOfText = text.toUtf8();
                sink += boost::json::parse(std::string_view(bytesOfText.constData(), std::size_t(bytesOfText.size())))
                            .as_object()
                            .size();
            }
        }));
        decodeOnly = std::min(decodeOnly, millisecondsOf([&] {
            for (const QString &text : texts)
                sink += WSIncomingFrame::decode(text)->object->size();
        }));
        // Reads bare message objects, yet is later set against the parse of whole frames, so its
        // ratio is a share of that baseline and not a like-for-like comparison.
        readerOnly = std::min(readerOnly, millisecondsOf([&] {
            for (const boost::json::value &message : parsedMessages)
                sink += std::size_t(Message::fromJson(message)->seq);
        }));
    }
    // Timings are printed only if every frame reached the reader; otherwise skipped frames would
    // make the first measurement look faster than it is.
    if (read != std::size_t(kFrames)) {
        std::fprintf(stderr, "bench_frame: only %zu of %d frames gave a message\n", read, kFrames);
        return 1;
    }

    std::printf("%d \"new_message\" frames, %zu bytes on average; best of %d rounds (checksum %zu)\n", kFrames,
                bytes / kFrames, kRounds, sink % 1000);
    std::printf("  %-44s %8.1f ns/frame\n", "plain parse of the UTF-8 text", raw * 1e6 / kFrames);
    std::printf("  %-44s %8.1f ns/frame\n", "UTF-16 to UTF-8, then plain parse", rawWithConversion * 1e6 / kFrames);
    std::printf("  %-44s %8.1f ns/frame\n", "ours: decode, dispatch, Message::fromJson", ours * 1e6 / kFrames);
    // The target is only printed; the exit code does not depend on it.
    std::printf("ratio ours / plain parse:                   %.2f (target <= 2.0)\n", ours / raw);
    std::printf("ratio ours / conversion + plain parse:      %.2f\n", ours / rawWithConversion);
    std::printf("parts, each against the plain parse of the whole frame:\n");
    // Each part's minimum may come from a different round, and dispatch is not timed on its own,
    // so the two need not add up to the full figure.
    report("decode alone", decodeOnly, raw);
    report("Message::fromJson alone", readerOnly, raw);
    return 0;
}
