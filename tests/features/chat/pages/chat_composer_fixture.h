/*
 * Extends the conversation page fixture with what composer tests need: scripted replies for sends,
 * image uploads and members, and hosts for bars and dialogs. A test drives the composer through
 * type(), typeAndSend() or pendTwoImages(). It then checks the outcome from the other end, in the
 * requests and socket frames the fake backend recorded, or in the bar and dialog state. The page
 * itself comes from the base fixture and has to be opened before composer() is used, since that
 * dereferences it.
 */
#pragma once

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include "features/chat/pages/chat_detail_page/chat_composer.h"
#include "features/chat/pages/chat_detail_page_fixture.h"
#include "features/chat/providers/message_list_provider.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "support/snack_bar_texts.h"
#include "support/recording_haptics.h"

namespace lanmere::testing {

inline const QString kMessageSendPath = QStringLiteral("/api/v1/message/send");
inline const QString kMessageEditPath = QStringLiteral("/api/v1/message/edit");
inline const QString kImageUploadPath = QStringLiteral("/api/v1/upload/image");

// The conversation page fixture with its composer: the server takes sends as "S1" and image
// uploads, lists four members of "c1" (Bob, Bobby, Carol and the user), and bars and dialogs
// have a host, so what they show is in their state.
struct ChatComposerFixture : ChatDetailPageFixture
{
    ChatComposerFixture()
    {
        // These are defaults; a test can call the same answer functions again with its own reply
        // before it triggers the request.
        answerSend(FakeReply::envelope(0, "ok", sentMessage()));
        answerUploads();
        answerMembers(FakeReply::envelope(
            0, "ok",
            boost::json::array{member("u-bob", "Bob", "bob", 3), member("u-alice", "Alice", "alice", 1),
                               member("u-bobby", "", "bobby", 2), member("u-carol", "Carol", "cc", 1)}));
        // A text that failed on the network waits in the fixture's own queue.
        container.read(messageListProvider(QStringLiteral("c1")))->setOfflineMessageQueue(queue);
        bars = container.read(appSnackBarProvider);
        bars->addHost();
        dialogs = container.read(appDialogsProvider);
        dialogs->addHost();
    }
    // Takes back the hosts added in the constructor. The body runs before the members and the base
    // are destroyed, so both objects are still held here.
    ~ChatComposerFixture()
    {
        bars->removeHost();
        dialogs->removeHost();
    }

    // The reply is fixed and does not echo the request: whatever was typed, the server's copy says
    // "x". Use sentTexts() to check what the client really sent.
    static boost::json::object sentMessage()
    {
        return {{"id", 7},          {"msg_id", "S1"},        {"chat_id", "c1"},
                {"seq", 12},        {"sender_id", "u-alice"}, {"sender_name", "Alice"},
                {"type", 1},        {"content", boost::json::object{{"text", "x"}}},
                {"created_at", "2026-03-01T08:00:00Z"}};
    }
    static boost::json::object member(const char *id, const char *nickname, const char *username, int role)
    {
        return {{"user_id", id}, {"nickname", nickname}, {"username", username}, {"role", role}};
    }
    // Each image upload answered after `delay` of virtual time.
    void answerUploads(std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        api.backend.setRoute("POST", kImageUploadPath,
                             FakeReply::envelope(0, "ok", boost::json::object{{"url", "/uploads/u.png"}}).after(delay));
    }
    void answerSend(FakeReply reply) { api.backend.setRoute("POST", kMessageSendPath, std::move(reply)); }
    void answerMembers(FakeReply reply) { api.backend.setRoute("GET", chatPath("c1", "members"), std::move(reply)); }

    // Valid only once the page is open, because the pointer is dereferenced without a check.
    ChatComposer &composer() { return *page->composer(); }
    // Typed at the end of the text.
    void type(const QString &text) { composer().setInput(text, int(text.size())); }
    void typeAndSend(const QString &text)
    {
        // The cursor is counted in UTF-16 units: "@bo" puts it at 3, and an emoji outside the
        // basic plane counts as 2.
        type(text);
        composer().submit();
    }

    QList<boost::json::object> bodies(const QString &path) const
    {
        QList<boost::json::object> result;
        for (const RecordedRequest &request : api.backend.requestsTo(path)) {
            // Requests without a JSON object as body are left out, so this list can be shorter
            // than the number of requests to the path.
            if (request.json && request.json->is_object())
                result.append(request.json->as_object());
        }
        return result;
    }
    // A missing key and a value that is not a string both give a null QString.
    static QString textOf(const boost::json::object &object, const char *key)
    {
        const boost::json::value *value = object.if_contains(key);
        return value && value->is_string() ? QString::fromUtf8(value->as_string().c_str()) : QString();
    }
    // The text of every sent text message, in order.
    QStringList sentTexts() const
    {
        QStringList texts;
        // Each send body must hold an object under "content". One without a "text" string still
        // adds an empty entry, which keeps the indexes in step with bodies().
        for (const boost::json::object &body : bodies(kMessageSendPath))
            texts.append(textOf(body.at("content").as_object(), "text"));
        return texts;
    }

    // "start"/"stop" of every typing frame the client sent.
    QStringList typingActions() const
    {
        QStringList actions;
        // Only the first socket's frames are read.
        for (const QString &frame : api.backend.webSocket(0).framesReceived) {
            boost::system::error_code error;
            const boost::json::value json = boost::json::parse(frame.toStdString(), error);
            // A frame that fails to parse yields a null value, which is not an object, so it is
            // skipped like frames of other types.
            if (!json.is_object() || textOf(json.as_object(), "type") != QLatin1String("typing"))
                continue;
            const boost::json::value *data = json.as_object().if_contains("data");
            actions.append(data && data->is_object() ? textOf(data->as_object(), "action") : QString());
        }
        return actions;
    }
    bool waitForTyping(int count)
    {
        // The count is a total, not the number of new frames: after one "start", waiting for the
        // "stop" takes 2. It gives up with false after 5 seconds.
        return QTest::qWaitFor([&] { return typingActions().size() >= count; }, 5000);
    }

    // The qualifier is needed because the member hides the free function of the same name.
    QStringList barTexts() const { return testing::barTexts(*bars); }

    // A small PNG file in the test's folder.
    QString picture(const QString &name)
    {
        const QString path = dir.filePath(name);
        if (!QImage(QSize(16, 12), QImage::Format_RGB32).save(path, "PNG"))
            qFatal("cannot write the picture");
        return path;
    }
    // The sizes repeat those of the 16 by 12 image that picture() writes; change them together.
    void pendTwoImages() { composer().addPendingImages({{picture("a.png"), 16, 12}, {picture("b.png"), 16, 12}}); }

    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;
    RecordingHaptics haptics;
    // The folder is deleted with the fixture, so paths from picture() must not be used after it.
    QTemporaryDir dir;
};

} // namespace lanmere::testing
