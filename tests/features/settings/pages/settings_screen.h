#pragma once

#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/router/app_router.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "support/dialog_host_qml.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

// A settings page under the dialog host, on a router that follows only the route table (at
// "/home", the page pushed over it), a signed-in session and bars shown. `arrange` scripts
// the backend and the preferences before the session's restore.
struct SettingsScreen
{
    ScreenFixture screen;
    RecordingHaptics haptics;
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;
    std::shared_ptr<AppRouter> router;
    std::unique_ptr<ShownBars> shown;
    std::optional<QCoro::Task<QVariant>> pushed;

    SettingsScreen(QSize size, const std::function<void(ScreenFixture &)> &arrange) : screen(size)
    {
        useTableOnlyRouter(screen.container);
        arrange(screen);
        screen.waitForStartup();
        signIn(screen.container);
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        shown = std::make_unique<ShownBars>(bars);
        dialogs = screen.container.read(appDialogsProvider);
        router = screen.container.read(appRouterProvider);
        router->go(QStringLiteral("/home"));
    }
    ~SettingsScreen()
    {
        screen.unload();
        bars->removeHost();
    }

    // Loads `page` of the settings module; with `embedded` given, the page takes it as input
    // and is pushed only when not embedded.
    bool open(const QByteArray &page, std::optional<bool> embedded = std::nullopt)
    {
        if (!embedded.value_or(false)) {
            const QVariantMap inputs = embedded ? QVariantMap{{QStringLiteral("embedded"), false}} : QVariantMap{};
            pushed.emplace(router->pushPage(QString::fromLatin1(page), inputs));
        }
        const QList<QByteArray> inputNames = embedded ? QList<QByteArray>{"embedded"} : QList<QByteArray>{};
        const QVariantMap values = embedded ? QVariantMap{{QStringLiteral("embedded"), *embedded}} : QVariantMap{};
        if (!screen.loadQml(pageUnderDialogsQml("Lanmere.Settings", page, inputNames), values))
            return false;
        screen.settle();
        return true;
    }

    QString text(const char *name, const char *property = "text") const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item ? item->property(property).toString() : QStringLiteral("<none>");
    }
    bool shows(const char *name) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    QString dialogProperty(const char *property) const
    {
        return dialogs->state().isEmpty()
                   ? QString()
                   : dialogs->state().constLast().properties.value(QString::fromLatin1(property)).toString();
    }
    QString dialogTitle() const { return dialogProperty("title"); }
    QString dialogMessage() const { return dialogProperty("message"); }
    // Clicks and lets what follows run.
    void answer(const char *button)
    {
        QVERIFY2(screen.click(QString::fromLatin1(button)), button);
        screen.settle();
    }
    // The bars shown since the last call, oldest first, once every bar waiting has had its turn.
    QStringList newBars()
    {
        screen.settle();
        for (int turn = 0; turn < 10 && !bars->state().isEmpty(); ++turn) {
            screen.clock.advance(std::chrono::milliseconds(4500));
            screen.settle();
        }
        return std::exchange(shown->texts, {});
    }
};

} // namespace lanmere::testing
