/*
 * Drives the recharge page through clicks, typing and scripted replies, and checks what it shows,
 * what it sends and what stays open. Most tests script routes on RechargeFixture, call open(), act
 * through the screen or the view model, and settle before they read request bodies, bars and
 * dialogs. A hung reply keeps a request in flight so that the state in between can be checked; the
 * final reply is scripted before releaseHung(). Data rows cover the sections, account details, QR
 * pictures and submitted orders.
 */
#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include "core/services/api/api_config.h"
#include "core/utils/client_temp_folder.h"
#include "features/wallet/pages/recharge_page_fixture.h"
#include "support/png_bytes.h"
#include "support/scoped_env.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// qrcode_url is a bare path, and the tests compare the picture by path, so they don't depend on
// the host that media loads from.
const char *kQrMethod = R"({"id":3,"name":"支付宝扫码","type":"qrcode","qrcode_url":"/uploads/qr.png","min_amount":1,"max_amount":2000})";

// Holds files for the proof picker in a temporary folder that is deleted with this object, so it
// has to live until the upload has read them.
struct ProofFile
{
    QTemporaryDir folder;
    // Returns the full path. The local QFile closes on return, which flushes the bytes before the
    // caller uses the file. A second call with the same name overwrites the first file.
    QString path(const char *name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }
};

} // namespace

// Each test slot builds its own RechargeFixture, so routes, shown bars and haptic calls start
// empty for each data row.
class TestRechargePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void amountFollowsChipsAndTyping();
    void sectionsFollowTheServer_data();
    void sectionsFollowTheServer();
    void accountDetailsAreRowsToCopy_data();
    void accountDetailsAreRowsToCopy();
    void qrPictureOnlyForQrMethods_data();
    void qrPictureOnlyForQrMethods();
    void previewClosesOnATap();
    void submitSendsTheOrder_data();
    void submitSendsTheOrder();
    void localRefusalsSendNothing();
    void successDialogClosesThePage();
    void proofIsReencodedUploadedAndRemovable();
    void failedUploadKeepsTheEarlierProof();
    void replyAfterClosingShowsNothing();
};

void TestRechargePage::amountFollowsChipsAndTyping()
{
    RechargeFixture f;
    f.answerWallet("88.5");
    // Holds the options reply back to keep the page in its loading state. open() would return
    // false here, so its steps are written out below.
    f.screen.backend.setRoute("GET", f.api(RechargeFixture::kOptions), FakeReply::hung());
    f.screen.window().resize(RechargeFixture::kWindow);
    f.result = started(f.router->pushPage(QStringLiteral("RechargePage"), {}));
    QVERIFY(f.screen.loadQml(pageUnderDialogsQml("Lanmere.Wallet", "RechargePage", {})));
    f.screen.settle();
    QVERIFY(f.visible("rechargeLoading"));
    QVERIFY(!f.visible("rechargeScroll"));
    f.screen.grabBothThemes(QStringLiteral("recharge_loading"));
    f.answerOptions(R"({"enabled":true,"wechat_enabled":true,"alipay_enabled":true})");
    f.screen.backend.releaseHung();
    f.screen.settle();
    // Set by hand in place of open(), because typeAmount() works through this pointer.
    f.model = f.screen.find<RechargeViewModel>(QStringLiteral("rechargeViewModel"));
    QVERIFY(f.model && !f.model->loading());
    // Opening the page doesn't request the wallet, so the balance line needs this load.
    f.loadWallet();
    QCOMPARE(f.shown("balanceLine"), QStringLiteral("当前余额 ¥88.50"));
    QCOMPARE(f.shown("rechargeNoticeText"), QStringLiteral("请备注用户名"));

    QCOMPARE(f.shown("rechargeSubmitButton"), QStringLiteral("充值"));
    // Without a chip or a text there is no amount, so both the order button and the online payment
    // stay off.
    QVERIFY(!f.enabled("rechargeSubmitButton"));
    QVERIFY(!f.enabled("wechatPayButton"));
    // This chip stands for 100.00. Choosing it is enough to turn on the order button and both
    // online buttons, with the text field still empty.
    QVERIFY(f.screen.click(QStringLiteral("presetChip2")));
    QCOMPARE(f.shown("rechargeSubmitButton"), QStringLiteral("充值 ¥100.00"));
    QVERIFY(f.enabled("rechargeSubmitButton") && f.enabled("wechatPayButton") && f.enabled("alipayButton"));
    QCOMPARE(f.screen.find(QStringLiteral("presetChip2"))->property("chosen").toBool(), true);
    f.screen.grabBothThemes(QStringLiteral("recharge_methods_account_rows"));

    // A typed amount takes over from the chip, which loses its mark.
    QVERIFY(f.screen.type(QStringLiteral("amountField"), QStringLiteral("5")));
    QCOMPARE(f.screen.find(QStringLiteral("presetChip2"))->property("chosen").toBool(), false);
    QCOMPARE(f.shown("rechargeSubmitButton"), QStringLiteral("充值 ¥5.00"));

    // Input is filtered, not rounded: the third decimal of "12.345" is dropped, leaving "12.34",
    // and "a1b." keeps just "1.".
    QVERIFY(f.typeAmount(QStringLiteral("12.345")));
    QCOMPARE(f.shown("amountField"), QStringLiteral("12.34"));
    QCOMPARE(f.shown("rechargeSubmitButton"), QStringLiteral("充值 ¥12.34"));
    QVERIFY(f.typeAmount(QStringLiteral("a1b.")));
    QCOMPARE(f.shown("amountField"), QStringLiteral("1."));
    // A lone dot may stay in the field, as a start such as ".5" needs it, but it is no amount yet.
    QVERIFY(f.typeAmount(QStringLiteral(".")));
    QCOMPARE(f.shown("amountField"), QStringLiteral("."));
    QVERIFY(!f.enabled("rechargeSubmitButton"));
    // A text beyond the amount range is no amount.
    QVERIFY(f.typeAmount(QStringLiteral("99999999999999999")));
    QVERIFY(!f.enabled("rechargeSubmitButton"));
    // A chip clears the field; emptying the field keeps the chip.
    QVERIFY(f.screen.click(QStringLiteral("presetChip0")));
    QCOMPARE(f.shown("amountField"), QStringLiteral(""));
    QCOMPARE(f.shown("rechargeSubmitButton"), QStringLiteral("充值 ¥10.00"));

    QVERIFY(f.screen.unnamedFocusables().isEmpty());
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("methodRow")));
    // Focus follows the page downwards: chips before the amount field, and the remark before the
    // submit button.
    QVERIFY(order.indexOf(QStringLiteral("amountField")) > order.indexOf(QStringLiteral("presetChip0")));
    QVERIFY(order.indexOf(QStringLiteral("rechargeSubmitButton")) > order.indexOf(QStringLiteral("remarkField")));
}

void TestRechargePage::sectionsFollowTheServer_data()
{
    QTest::addColumn<FakeReply>("methods");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("methodShown");
    QTest::addColumn<QString>("onlineButtons"); // "wechat alipay", … or "" for no section

    const FakeReply bank = FakeReply::jsonText(std::string(R"({"code":0,"data":[)") + RechargeFixture::kBankMethod + "]}");
    QTest::newRow("both channels") << bank << R"({"enabled":true,"wechat_enabled":true,"alipay_enabled":true})" << true
                                   << "wechat alipay";
    QTest::newRow("alipay only") << bank << R"({"enabled":true,"wechat_enabled":false,"alipay_enabled":true})" << true
                                 << "alipay";
    // The master flag alone isn't enough: with no channel on, the whole section is hidden, not
    // just its buttons.
    QTest::newRow("enabled, no channel") << bank << R"({"enabled":true,"wechat_enabled":false,"alipay_enabled":false})"
                                         << true << "";
    // The flag has to be a JSON boolean. The text "true" counts as off, even with both channels
    // on.
    QTest::newRow("enabled as text") << bank << R"({"enabled":"true","wechat_enabled":true,"alipay_enabled":true})"
                                     << true << "";
    QTest::newRow("no methods") << FakeReply::jsonText(R"({"code":0,"data":[]})") << R"({"enabled":false})" << false << "";
    // A refused method list doesn't fail the page: it opens without the method sections and still
    // offers online payment. The absent "alipay_enabled" counts as off.
    QTest::newRow("methods refused") << FakeReply::envelope(500, "err") << R"({"enabled":true,"wechat_enabled":true})"
                                     << false << "wechat";
}

void TestRechargePage::sectionsFollowTheServer()
{
    QFETCH(FakeReply, methods);
    QFETCH(QString, options);
    QFETCH(bool, methodShown);
    QFETCH(QString, onlineButtons);
    RechargeFixture f;
    // Replaces the fixture's default before open(), since the page asks for methods and options as
    // it opens.
    f.screen.backend.setRoute("GET", f.api(RechargeFixture::kMethods), methods);
    f.answerOptions(options.toStdString());
    QVERIFY(f.open());
    QCOMPARE(f.visible("methodSection"), methodShown);
    QCOMPARE(f.visible("paymentInfo"), methodShown);
    QCOMPARE(f.visible("proofSection"), methodShown);
    QCOMPARE(f.visible("onlinePaySection"), !onlineButtons.isEmpty());
    QCOMPARE(f.visible("wechatPayButton"), onlineButtons.contains(QLatin1String("wechat")));
    QCOMPARE(f.visible("alipayButton"), onlineButtons.contains(QLatin1String("alipay")));
    if (methodShown) {
        // The method is selected without a tap, and whole limits are shown without decimals.
        QCOMPARE(f.model->selectedMethod().name, QStringLiteral("银行转账"));
        QCOMPARE(f.shown("limitLine"), QStringLiteral("限额 ¥10 - ¥500"));
    }
    if (!methodShown && !onlineButtons.isEmpty())
        f.screen.grabBothThemes(QStringLiteral("recharge_online_only"));
}

void TestRechargePage::accountDetailsAreRowsToCopy_data()
{
    QTest::addColumn<QString>("accountInfo"); // as a JSON text value
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("values");

    // Rows keep the server's key order. A key without a known label, such as "swift", is shown
    // under its own name, and the number 6222 becomes text.
    QTest::newRow("object, keys in order") << R"({\"bank\":\"招商银行\",\"swift\":\"CMBCCNBS\",\"account\":6222})"
                                           << QStringList{"开户银行", "swift", "收款账号"}
                                           << QStringList{"招商银行", "CMBCCNBS", "6222"};
    // A null value doesn't drop its row: it shows as the text "null".
    QTest::newRow("every known label") << R"({\"name\":\"张三\",\"address\":\"T9x\",\"network\":\"TRC20\",\"chain\":\"tron\",\"remark\":null,\"branch\":\"东城\"})"
                                       << QStringList{"收款人", "钱包地址", "转账网络", "链", "备注", "支行"}
                                       << QStringList{"张三", "T9x", "TRC20", "tron", "null", "东城"};
    QTest::newRow("plain text") << "请转账至 6222 0000" << QStringList{"信息"} << QStringList{"请转账至 6222 0000"};
    const QString longText = QStringLiteral("TRC20 地址 T9yD14Nj9j7xAB4dbGeiX9h8unkKHxuWwb，转账后请在备注中填写您的用户名与订单时间，"
                                            "超过三十分钟未到账请联系在线客服处理");
    QTest::newRow("long text") << longText << QStringList{"信息"} << QStringList{longText};
    // Valid JSON that isn't an object is treated like plain text: one row labelled "信息" with the
    // text as it came.
    QTest::newRow("a JSON list") << "[1,2]" << QStringList{"信息"} << QStringList{"[1,2]"};
}

void TestRechargePage::accountDetailsAreRowsToCopy()
{
    QFETCH(QString, accountInfo);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, values);
    RechargeFixture f;
    // The text lands between quotes in this JSON, which is why the object rows carry escaped
    // quotes. The method has no "type", and so shows no QR picture.
    f.answerMethods((QStringLiteral(R"([{"id":1,"name":"转账","account_info":"%1"}])").arg(accountInfo)).toStdString());
    QVERIFY(f.open());
    QStringList shownLabels;
    QStringList shownValues;
    // Walks the numbered rows until one isn't found, so a surplus row fails the comparison just as
    // a missing one does.
    for (int i = 0; f.screen.find(QStringLiteral("accountLabel%1").arg(i)); ++i) {
        shownLabels.append(f.shown(QStringLiteral("accountLabel%1").arg(i).toLatin1().constData()));
        shownValues.append(f.shown(QStringLiteral("accountValue%1").arg(i).toLatin1().constData()));
    }
    QCOMPARE(shownLabels, labels);
    QCOMPARE(shownValues, values);
    QVERIFY(!f.visible("methodQrPicture"));
    if (QByteArray(QTest::currentDataTag()) == "long text")
        f.screen.grabBothThemes(QStringLiteral("recharge_long_account_text"));

    QVERIFY(f.screen.click(QStringLiteral("accountCopy0")));
    // The clipboard gets the value without its label, while the bar names the label: for plain
    // text it reads "信息 已复制".
    QCOMPARE(f.clipboard(), values.constFirst());
    QCOMPARE(f.shownBars, QStringList{labels.constFirst() + QStringLiteral(" 已复制")});
    QCOMPARE(f.barRadii, QList<double>{10});
    QCOMPARE(f.haptics.calls, QStringList{QStringLiteral("light")});
}

void TestRechargePage::qrPictureOnlyForQrMethods_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("picture"); // the path the picture loads from, "" for none

    QTest::newRow("qrcode") << kQrMethod << "/uploads/qr.png";
    // The type alone isn't enough: an empty URL shows no picture.
    QTest::newRow("qrcode without a picture") << R"({"id":3,"name":"扫码","type":"qrcode","qrcode_url":""})" << "";
    // The URL alone isn't enough either: the method has to be of type "qrcode".
    QTest::newRow("manual never") << R"({"id":4,"name":"手动","type":"manual","qrcode_url":"/uploads/qr.png"})" << "";
}

void TestRechargePage::qrPictureOnlyForQrMethods()
{
    QFETCH(QString, method);
    QFETCH(QString, picture);
    RechargeFixture f;
    // Served from the backend so that the picture can really load. The rows without a picture
    // don't use it.
    f.screen.backend.setRoute("GET", QStringLiteral("/uploads/qr.png"),
                              FakeReply::raw(pngBytes(Qt::black, QSize(40, 40)), "image/png"));
    f.answerMethods(("[" + method + "]").toStdString());
    QVERIFY(f.open());
    QCOMPARE(f.visible("methodQrPicture"), !picture.isEmpty());
    // Compares the path alone, which is also empty when there is no picture.
    QCOMPARE(QUrl(f.model->qrPicture()).path(), picture);
    if (picture.isEmpty())
        return;
    f.screen.grabBothThemes(QStringLiteral("recharge_method_qr"));
    // Tapping it opens the preview over the page.
    QVERIFY(f.screen.click(QStringLiteral("methodQrButton")));
    // The router records the preview on top, but the scene still holds the recharge page, so the
    // method row can be clicked afterwards.
    QCOMPARE(f.router->pages().constLast().route.page, QStringLiteral("RechargeImagePreviewPage"));
    QCOMPARE(f.router->pages().constLast().route.inputs.value(QStringLiteral("url")).toString(), f.model->qrPicture());
    QCOMPARE(f.router->pages().constLast().route.seeThrough.dim, 0.87);

    // The method sheet lists the methods and marks the chosen one.
    QVERIFY(f.screen.click(QStringLiteral("methodRow")));
    QVERIFY(f.sheetOpen());
    QVERIFY(f.visible("methodOption0Trailing"));
    f.screen.grabBothThemes(QStringLiteral("recharge_method_sheet"));
    QVERIFY(f.screen.click(QStringLiteral("methodOption0")));
    QVERIFY(!f.sheetOpen());
    // One light haptic in total for opening the preview, opening the sheet and choosing the
    // method.
    QCOMPARE(f.haptics.calls, QStringList{QStringLiteral("light")});
}

void TestRechargePage::previewClosesOnATap()
{
    RechargeFixture f;
    f.screen.backend.setRoute("GET", QStringLiteral("/uploads/qr.png"),
                              FakeReply::raw(pngBytes(Qt::darkBlue, QSize(300, 200)), "image/png"));
    const QVariantMap inputs{{QStringLiteral("url"), ApiConfig::getMediaUrl(QStringLiteral("/uploads/qr.png"))}};
    // Pushed with the same dim of 0.87 that the recharge page uses, and loaded without that page.
    f.result = started(f.router->pushPage(QStringLiteral("RechargeImagePreviewPage"), inputs, PageKind::SeeThroughFade, {},
                                          SeeThrough{0.87, true}));
    QVERIFY(f.screen.load(QStringLiteral("Lanmere.Wallet"), QStringLiteral("RechargeImagePreviewPage"), inputs));
    f.screen.settle();
    // The picture loads asynchronously, so this retries until it is ready; a grab before that
    // could miss it.
    QTRY_COMPARE(f.screen.find(QStringLiteral("rechargePreviewZoom"))->property("status").toInt(), 1); // Image.Ready
    f.screen.grabBothThemes(QStringLiteral("recharge_image_preview"));
    // Clicks by position near the window's corner, not on a named item, so the page has to take
    // the tap there as well.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    f.screen.settle();
    QVERIFY(f.closed());
}

void TestRechargePage::submitSendsTheOrder_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("bar");

    // Bodies are compared as text, so key order and number format count. A remark of blanks leaves
    // the "remark" key out instead of sending it empty.
    QTest::newRow("blank remark sends none") << "12.5" << "   " << FakeReply::envelope(40001, "金额超出限额")
                                             << R"({"method_id":7,"amount":12.5})" << "金额超出限额";
    // The amount is written as a floating-point number: "50" goes out as 50.0.
    QTest::newRow("remark trimmed") << "50" << "  a  " << FakeReply::envelope(40001, "审核中订单过多")
                                    << R"({"method_id":7,"amount":50.0,"remark":"a"})" << "审核中订单过多";
    // The method's maximum is 500, yet 900 is sent: the page leaves the refusal to the server and
    // shows its message.
    QTest::newRow("above the limit still sent") << "900" << "" << FakeReply::envelope(40002, "超出单笔限额")
                                                << R"({"method_id":7,"amount":900.0})" << "超出单笔限额";
    // An empty last column means that the wording isn't checked, just that exactly one bar
    // appeared.
    QTest::newRow("transport failure") << "10" << "" << FakeReply::dropped() << R"({"method_id":7,"amount":10.0})" << "";
}

void TestRechargePage::submitSendsTheOrder()
{
    QFETCH(QString, amount);
    QFETCH(QString, remark);
    QFETCH(FakeReply, reply);
    QFETCH(QString, body);
    QFETCH(QString, bar);
    RechargeFixture f;
    f.screen.backend.setRoute("POST", f.api(RechargeFixture::kOrder), reply);
    QVERIFY(f.open());
    QVERIFY(f.typeAmount(amount));
    QVERIFY(f.screen.type(QStringLiteral("remarkField"), remark));
    QVERIFY(f.screen.click(QStringLiteral("rechargeSubmitButton")));
    f.screen.settle();
    // The list has a single entry, so this also proves that one click sent one order.
    QCOMPARE(f.bodiesTo(RechargeFixture::kOrder), QStringList{body});
    QCOMPARE(f.shownBars.size(), 1);
    if (!bar.isEmpty())
        QCOMPARE(f.shownBars.constFirst(), bar);
    // The page stays as it was, ready for another try; no dialog.
    QVERIFY(f.openDialogs().isEmpty());
    QVERIFY(f.enabled("rechargeSubmitButton"));
    QVERIFY(!f.closed());
}

void TestRechargePage::localRefusalsSendNothing()
{
    RechargeFixture f;
    // An empty list leaves no method to order with, while the amount alone still turns the button
    // on. The refusal therefore has to come from submit().
    f.answerMethods("[]");
    QVERIFY(f.open());
    f.model->submit(); // the button is off; the action still refuses
    f.screen.settle();
    f.screen.clock.advance(5s); // the next bar waits for this one to go
    f.screen.settle();
    QVERIFY(f.typeAmount(QStringLiteral("50")));
    QVERIFY(f.screen.click(QStringLiteral("rechargeSubmitButton")));
    f.screen.settle();
    // The amount is checked before the method: with both missing, the first bar asks for the
    // amount, and once 50 is typed the second reports the missing method.
    QCOMPARE(f.shownBars, (QStringList{"请输入充值金额", "暂无可用充值方式，请联系管理员配置"}));
    QVERIFY(f.screen.backend.expectNoRequest(f.api(RechargeFixture::kOrder)));
    QVERIFY(f.enabled("rechargeSubmitButton"));
}

void TestRechargePage::successDialogClosesThePage()
{
    RechargeFixture f;
    // Keeps the order in flight, so that the spinner and the disabled buttons can be checked.
    f.screen.backend.setRoute("POST", f.api(RechargeFixture::kOrder), FakeReply::hung());
    QVERIFY(f.open());
    QVERIFY(f.screen.click(QStringLiteral("presetChip1")));
    QVERIFY(f.screen.click(QStringLiteral("rechargeSubmitButton")));
    // The checks below are about an order under way, so the request has to have reached the
    // backend first.
    QVERIFY(f.screen.backend.waitForRequests(f.api(RechargeFixture::kOrder)));
    f.screen.settle();
    QVERIFY(f.visible("rechargeSubmitButtonSpinner"));
    QVERIFY(!f.enabled("rechargeSubmitButton"));
    // Online payment is off as well while the order is pending, so the two ways can't overlap.
    QVERIFY(!f.enabled("wechatPayButton"));
    f.model->submit(); // one order per tap
    f.screen.settle();
    // The held order is answered from the route as it stands at the release, so the good reply
    // goes in first. That is why the count below is still 1.
    f.screen.backend.setRoute("POST", f.api(RechargeFixture::kOrder), FakeReply::jsonText(R"({"code":0,"data":{"id":1}})"));
    f.screen.backend.releaseHung();
    f.screen.settle();
    QCOMPARE(f.screen.backend.requestCount(f.api(RechargeFixture::kOrder)), 1);
    QCOMPARE(f.openDialogs(), QStringList{QStringLiteral("RechargeSuccessDialog.qml")});
    QVERIFY(f.screen.findText(QStringLiteral("充值申请已提交")));
    f.screen.grabBothThemes(QStringLiteral("recharge_success_dialog"));
    // A click beside it and Esc leave it open.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    f.screen.key(Qt::Key_Escape);
    QCOMPARE(f.openDialogs().size(), 1);
    QVERIFY(!f.closed());
    // The done button closes the dialog and the page beneath it in one step.
    QVERIFY(f.screen.click(QStringLiteral("rechargeDoneButton")));
    f.screen.settle();
    QVERIFY(f.closed());
    QVERIFY(f.openDialogs().isEmpty());
    // The points come after review: the wallet is not reloaded.
    QVERIFY(f.screen.backend.expectNoRequest(f.api("/wallet")));
}

void TestRechargePage::proofIsReencodedUploadedAndRemovable()
{
    // The client's temp folder of this test alone: the copy made for the upload lands there.
    QTemporaryDir temp;
    // Set before the fixture exists, so the page's code doesn't see another temp folder. `temp` is
    // declared first and therefore outlives both.
    ScopedEnv tempFolder("TMPDIR", temp.path().toUtf8());
    RechargeFixture f;
    ProofFile picked;
    f.screen.backend.setRoute("POST", f.api(RechargeFixture::kUpload),
                              FakeReply::jsonText(R"({"code":0,"data":{"url":"/uploads/proof-1.jpg"}})"));
    f.screen.backend.setRoute("GET", QStringLiteral("/uploads/proof-1.jpg"),
                              FakeReply::raw(pngBytes(Qt::darkGreen, QSize(60, 40)), "image/png"));
    // Refuses the order so that the page stays open and the same form can be submitted twice, with
    // the proof and without it.
    f.screen.backend.setRoute("POST", f.api(RechargeFixture::kOrder), FakeReply::envelope(1, "稍后再试"));
    QVERIFY(f.open());
    QVERIFY(f.visible("proofPickArea"));
    QVERIFY(!f.visible("proofPicture"));

    // A file that is no picture is refused before anything is sent.
    f.model->pickProofImage(QUrl::fromLocalFile(picked.path("notes.png", "not a picture")));
    f.screen.settle();
    QCOMPARE(f.shownBars, QStringList{QStringLiteral("上传失败")});
    QVERIFY(f.screen.backend.expectNoRequest(f.api(RechargeFixture::kUpload)));

    const QString original = picked.path("shot.png", pngBytes(Qt::red, QSize(30, 20)));
    f.model->pickProofImage(QUrl::fromLocalFile(original));
    f.screen.settle();
    const QList<RecordedRequest> uploads = f.screen.backend.requestsTo(f.api(RechargeFixture::kUpload));
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads[0].parts.size(), 1);
    const MultipartPart &part = uploads[0].parts[0];
    QCOMPARE(part.name, QByteArray("file"));
    // The picked PNG goes out as JPEG, so content type, file name and the bytes themselves have to
    // agree.
    QCOMPARE(part.contentType, QByteArray("image/jpeg"));
    QVERIFY(part.fileName.endsWith(".jpg"));
    QBuffer sent;
    sent.setData(part.data);
    QImageReader reader(&sent);
    // The buffer has no file name, so the format is detected from the bytes.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(30, 20)); // not scaled
    // The copy made for the upload is gone; the picked file stays.
    QVERIFY(clientTempFolder().startsWith(temp.path()));
    // Checked before the listing, because entryList() is also empty for a folder that doesn't
    // exist and would then prove nothing.
    QVERIFY(QDir(clientTempFolder()).exists());
    QVERIFY(QDir(clientTempFolder()).entryList(QDir::Files).isEmpty());
    QVERIFY(QFile::exists(original));
    QVERIFY(f.visible("proofPicture"));
    QVERIFY(!f.visible("proofPickArea"));
    f.screen.grabBothThemes(QStringLiteral("recharge_proof"));

    QVERIFY(f.typeAmount(QStringLiteral("20")));
    QVERIFY(f.screen.click(QStringLiteral("rechargeSubmitButton")));
    f.screen.settle();
    // The refused order kept both amount and proof. Removing the proof brings back the pick area,
    // and the next body has no "proof_image" key at all.
    QVERIFY(f.screen.click(QStringLiteral("proofRemoveButton")));
    QVERIFY(f.visible("proofPickArea"));
    QVERIFY(f.screen.click(QStringLiteral("rechargeSubmitButton")));
    f.screen.settle();
    QCOMPARE(f.bodiesTo(RechargeFixture::kOrder),
             (QStringList{R"({"method_id":7,"amount":20.0,"proof_image":"/uploads/proof-1.jpg"})",
                          R"({"method_id":7,"amount":20.0})"}));
}

void TestRechargePage::failedUploadKeepsTheEarlierProof()
{
    RechargeFixture f;
    ProofFile picked;
    // The first upload succeeds and the second is refused, in the order of the two picks below.
    f.screen.backend.setRoute("POST", f.api(RechargeFixture::kUpload),
                              QList<FakeReply>{FakeReply::jsonText(R"({"code":0,"data":{"url":"/uploads/first.jpg"}})"),
                                               FakeReply::envelope(500, "磁盘已满")});
    f.screen.backend.setRoute("GET", QStringLiteral("/uploads/first.jpg"), FakeReply::raw(pngBytes(Qt::blue), "image/png"));
    QVERIFY(f.open());
    const QString shot = picked.path("shot.png", pngBytes(Qt::blue));
    f.model->pickProofImage(QUrl::fromLocalFile(shot));
    f.screen.settle();
    QCOMPARE(QUrl(f.model->proofPicture()).path(), QStringLiteral("/uploads/first.jpg"));
    // Picking the same file again still starts a new upload, which gets the refusal.
    f.model->pickProofImage(QUrl::fromLocalFile(shot));
    f.screen.settle();
    // The bar shows the page's own text, not the server's "磁盘已满", unlike a refused order, whose
    // message is passed on.
    QCOMPARE(f.shownBars, QStringList{QStringLiteral("上传失败")});
    QCOMPARE(QUrl(f.model->proofPicture()).path(), QStringLiteral("/uploads/first.jpg"));
    // The failure has to end the uploading state too, so that the kept proof can still be removed.
    QVERIFY(!f.model->uploading());
    QVERIFY(f.enabled("proofRemoveButton"));
}

void TestRechargePage::replyAfterClosingShowsNothing()
{
    RechargeFixture f;
    f.screen.backend.setRoute("POST", f.api(RechargeFixture::kOrder), FakeReply::hung());
    QVERIFY(f.open());
    QVERIFY(f.screen.click(QStringLiteral("presetChip0")));
    QVERIFY(f.screen.click(QStringLiteral("rechargeSubmitButton")));
    QVERIFY(f.screen.backend.waitForRequests(f.api(RechargeFixture::kOrder)));
    // Closes while the order is in flight; the settle lets the close finish before the reply is
    // released.
    f.model->close();
    f.screen.settle();
    QVERIFY(f.closed());
    // A successful reply is the stronger case: on an open page it would bring up the success
    // dialog.
    f.screen.backend.setRoute("POST", f.api(RechargeFixture::kOrder), FakeReply::jsonText(R"({"code":0,"data":{}})"));
    f.screen.backend.releaseHung();
    f.screen.settle();
    QVERIFY(f.shownBars.isEmpty());
    QVERIFY(f.openDialogs().isEmpty());
}

QTEST_MAIN(TestRechargePage)
#include "tst_recharge_page.moc"
