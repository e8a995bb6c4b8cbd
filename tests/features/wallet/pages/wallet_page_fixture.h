#pragma once

#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <boost/json.hpp>

#include <memory>
#include <optional>

#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/utils/json/json_write.h"
#include "features/wallet/keypad_keys.h"
#include "features/wallet/providers/wallet_provider.h"
#include "shared/utils/snackbar_utils.h"
#include "support/log_capture.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"
#include "support/task_result.h"

namespace lanmere::testing {

// A wallet page shown as the router's top page over the fake backend: its result is kept,
// every bar it shows is noted in order, and haptics are recorded.
struct WalletPageFixture
{
    static constexpr const char *kWallet = "/api/v1/wallet";

    WalletPageFixture()
    {
        useTableOnlyRouter(screen.container);
        router = screen.container.read(appRouterProvider);
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        QObject::connect(bars.get(), &NotifierBase::stateChanged, bars.get(), [this] {
            for (const SnackBarEntry &bar : bars->state()) {
                if (bar.id > lastBar) {
                    lastBar = bar.id;
                    shownBars.append(bar.message);
                    barRadii.append(bar.radius);
                }
            }
        });
        router->go(QStringLiteral("/home"));
    }
    ~WalletPageFixture()
    {
        screen.unload();
        bars->removeHost();
    }

    static QString api(const char *path) { return QStringLiteral("/api/v1") + QLatin1String(path); }

    // The wallet summary the page loads.
    void answerWallet(const char *balance, bool locked = false)
    {
        screen.backend.setRoute("GET", QString::fromLatin1(kWallet),
                                FakeReply::jsonText(QStringLiteral(R"({"code":0,"data":{"id":1,"balance":%1,"is_locked":%2}})")
                                                        .arg(QLatin1String(balance), QLatin1String(locked ? "true" : "false"))
                                                        .toStdString()));
    }

    void loadWallet()
    {
        started(screen.container.read(walletProvider)->loadWallet());
        settleReloads();
    }

    // Settles past the REST client's window for repeated GETs, which a wallet reload right
    // after another one waits out on the clock.
    void settleReloads()
    {
        screen.settle();
        screen.clock.advance(std::chrono::milliseconds(300));
        screen.settle();
    }

    // Pushes `page` with `inputs` as the conversation does, shows it and lets its first loads end.
    bool open(const char *page, const QVariantMap &inputs)
    {
        result = started(router->pushPage(QString::fromLatin1(page), inputs));
        if (!screen.load(QStringLiteral("Lanmere.Wallet"), QString::fromLatin1(page), inputs))
            return false;
        settleReloads();
        return true;
    }

    bool press(const char *keypad, const QString &keys) { return pressKeys(screen, QString::fromLatin1(keypad), keys); }

    // The JSON bodies sent to `path`, compact, in order.
    QStringList bodiesTo(const char *path) const
    {
        QStringList bodies;
        for (const RecordedRequest &request : screen.backend.requestsTo(api(path)))
            bodies.append(request.json ? QString::fromStdString(json::write(*request.json)) : QStringLiteral("<none>"));
        return bodies;
    }

    bool closed() const { return result && result->has_value(); }
    QVariant popped() const { return closed() ? **result : QVariant(); }
    bool visible(const char *objectName) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item && item->isVisible();
    }
    QString shown(const char *objectName) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

    // Whether `secret` lies anywhere the client keeps or reports things: a log line, the
    // preferences' files, the secure store, the wallet state.
    bool leaves(const QString &secret, const LogCapture &log)
    {
        for (const QString &line : log.lines())
            if (line.contains(secret))
                return true;
        QDirIterator files(screen.platform.folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret.toUtf8()))
                return true;
        }
        for (const QString &value : screen.platform.secureStore.entries())
            if (value.contains(secret))
                return true;
        const WalletState &state = screen.container.read(walletProvider)->state();
        return state.error.value_or(QString()).contains(secret);
    }

    RecordingHaptics haptics;
    ScreenFixture screen;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<std::optional<QVariant>> result;
    QStringList shownBars;
    QList<double> barRadii;
    int lastBar = 0;
};

} // namespace lanmere::testing
