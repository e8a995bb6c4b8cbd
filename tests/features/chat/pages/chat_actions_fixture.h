#pragma once

#include <QDir>
#include <QStandardPaths>

#include <memory>

#include "features/chat/pages/chat_detail_page_fixture.h"
#include "features/chat/providers/message_list_notifier.h"
#include "features/chat/providers/message_list_provider.h"
#include "shared/utils/file_manager.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere::testing {

// A file manager that shows nothing: it notes the files it was asked to show.
class RecordingFileManager final : public FileManager
{
public:
    QStringList shown;
    QCoro::Task<bool> showItem(QString path) override
    {
        shown.append(path);
        co_return true;
    }
};

// The conversation "c1" of "u-alice" shown past its first frame with the message actions'
// surroundings that record: bars and dialogs with a host, a file manager that notes, and the
// chat list "c1" (group), "c2" (private), "c3" (a group muted for members) and "c4" (a channel).
struct ChatActionsFixture : ChatDetailPageFixture
{
    ChatActionsFixture()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/media_cache")).removeRecursively();
        loadRows({row("c1", 1, {{"type", 2}}), row("c2", 2, {{"name", "Bob"}}), row("c3", 3, {{"type", 2}, {"name", "Muted"}}),
                  row("c4", 4, {{"type", 3}, {"name", "News"}})});
        bars = container.read(appSnackBarProvider);
        bars->addHost();
        QObject::connect(bars.get(), &NotifierBase::stateChanged, bars.get(), [this] {
            for (const SnackBarEntry &bar : bars->state()) {
                if (bar.id > lastBarId) {
                    lastBarId = bar.id;
                    barsShown.append(bar.message);
                }
            }
        });
        dialogs = container.read(appDialogsProvider);
        dialogs->addHost();
        shown(ChatType::Group);
        files = std::make_shared<RecordingFileManager>();
        page->messageActions()->setFileManager(files);
        list = container.read(messageListProvider(QStringLiteral("c1")));
    }
    ~ChatActionsFixture()
    {
        bars->removeHost();
        dialogs->removeHost();
    }

    void hold(QList<MessageItem> messages) { list->setState(std::move(messages)); }
    QString lastBar() const { return bars->state().isEmpty() ? QString() : bars->state().constLast().message; }
    // The bars waiting in turn get their time; the last one shown.
    QString finalBar()
    {
        for (int i = 0; i < 4; ++i)
            api.clock.advance(AppSnackBar::kPlainShownFor + AppSnackBar::kExitDuration);
        return barsShown.isEmpty() ? QString() : barsShown.constLast();
    }
    // Waits for the work under way, then lets zero-delay steps run.
    void settle() { settleReplies(); }

    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;
    std::shared_ptr<RecordingFileManager> files;
    std::shared_ptr<MessageListNotifier> list;
    QStringList barsShown;
    int lastBarId = 0;
};

} // namespace lanmere::testing
