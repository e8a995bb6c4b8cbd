/*
 * Puts the recharge page on screen against a scripted backend and gives tests helpers to act on it
 * and read it back. The constructor signs in and scripts default replies; a test replaces routes
 * before it calls open(), which pushes the route, loads the QML and looks up the view model. model
 * stays null until then, so typeAmount() and direct model calls need a successful open() first.
 * The other helpers read the scene, the dialog provider or the system clipboard.
 */
#pragma once

#include <QClipboard>
#include <QGuiApplication>

#include "features/wallet/pages/recharge_view_model.h"
#include "features/wallet/pages/wallet_page_fixture.h"
#include "shared/widgets/app_dialogs.h"
#include "support/dialog_host_qml.h"
#include "support/signed_in.h"

namespace lanmere::testing {

// The recharge page pushed over "/home" and shown under the root dialog host, signed in, with
// the server's settings, wallet settings, methods and online-pay options scripted.
struct RechargeFixture : WalletPageFixture
{
    static constexpr QSize kWindow{960, 1320};
    static constexpr const char *kMethods = "/wallet/recharge-methods";
    static constexpr const char *kOptions = "/wallet/online-pay/options";
    static constexpr const char *kOrder = "/wallet/recharge-order";
    static constexpr const char *kOnline = "/wallet/online-pay/create";
    static constexpr const char *kUpload = "/upload/image";
    // account_info is JSON held as text inside JSON, hence the escaped quotes. Submit tests expect
    // the id as "method_id":7, and the two limits show as "限额 ¥10 - ¥500".
    static constexpr const char *kBankMethod
        = R"({"id":7,"name":"银行转账","type":"bank","account_info":"{\"bank\":\"招商银行\",\"swift\":\"CMBCCNBS\"}",)"
          R"("min_amount":10,"max_amount":500,"remark":"工作日两小时内到账"})";

    RechargeFixture()
    {
        signIn(screen.container);
        answerSettings(false, false);
        screen.backend.setRoute("GET", api("/wallet/settings"),
                                FakeReply::jsonText(R"({"code":0,"data":{"wallet_notice":"","recharge_notice":"请备注用户名"}})"));
        answerMethods(std::string("[") + kBankMethod + "]");
        answerOptions(R"({"enabled":true,"wechat_enabled":true,"alipay_enabled":true,"require_phone_bind":false})");
    }

    void answerSettings(bool requirePhone, bool smsReady)
    {
        screen.backend.setRoute("GET", api("/app/settings"),
                                FakeReply::jsonText(QStringLiteral(R"({"code":0,"data":{"require_phone_bind":%1,"sms_bind_ready":%2}})")
                                                        .arg(QLatin1String(requirePhone ? "true" : "false"),
                                                             QLatin1String(smsReady ? "true" : "false"))
                                                        .toStdString()));
    }
    // `list` is a complete JSON array, brackets included; it is pasted in as "data" without
    // escaping.
    void answerMethods(const std::string &list)
    {
        screen.backend.setRoute("GET", api(kMethods), FakeReply::jsonText(R"({"code":0,"data":)" + list + "}"));
    }
    void answerOptions(const std::string &options)
    {
        screen.backend.setRoute("GET", api(kOptions), FakeReply::jsonText(R"({"code":0,"data":)" + options + "}"));
    }

    // Returns false while the model is still loading after the settle, so a test that holds a
    // reply back has to go through these steps itself.
    bool open()
    {
        // Tall enough for the whole page: clicks land on what a user would scroll to.
        screen.window().resize(kWindow);
        result = started(router->pushPage(QStringLiteral("RechargePage"), {}));
        if (!screen.loadQml(pageUnderDialogsQml("Lanmere.Wallet", "RechargePage", {})))
            return false;
        screen.settle();
        model = screen.find<RechargeViewModel>(QStringLiteral("rechargeViewModel"));
        return model != nullptr && !model->loading();
    }

    // Clears the text through the model before typing, so what an earlier call left can't mix with
    // the new keys.
    bool typeAmount(const QString &text)
    {
        QQuickItem *field = screen.find(QStringLiteral("amountField"));
        if (!field)
            return false;
        model->setAmountText(QString());
        return screen.type(QStringLiteral("amountField"), text);
    }
    // False both for a disabled item and for one that isn't found. A disabled parent counts too.
    bool enabled(const char *objectName) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item && item->isEnabled();
    }
    // The dialogs open now, oldest first: each by its title, or by its own component's file.
    QStringList openDialogs()
    {
        QStringList shown;
        for (const AppDialogEntry &entry : screen.container.read(appDialogsProvider)->state()) {
            // An entry without a title is listed by file name, for example
            // "RechargeSuccessDialog.qml".
            const QString title = entry.properties.value(QStringLiteral("title")).toString();
            shown.append(title.isEmpty() ? entry.component.fileName() : title);
        }
        return shown;
    }
    bool sheetOpen() { return screen.findObject(QStringLiteral("rechargeMethodSheet"))->property("opened").toBool(); }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    RechargeViewModel *model = nullptr;
};

} // namespace lanmere::testing
