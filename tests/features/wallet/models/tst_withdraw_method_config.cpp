/*
 * Follows a withdrawal method from its JSON to what the page offers, then checks the rules of its
 * form. configOf runs the first path: parse, read the record, build the config with its icon, fee
 * text and limits. The later tests start from the form itself: decodeFields makes fields from
 * text, keep filters what is typed, and check returns a message or nothing. Strictness depends on
 * the level: a wrong kind in the method fails the method, while a broken form gives an empty list
 * of fields.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/utils/json/json_parse.h"
#include "features/wallet/models/withdraw_method_config.h"
#include "features/wallet/pages/withdraw_texts.h"
#include "features/wallet/utils/withdraw_form_rules.h"

using namespace lanmere;

namespace {

// Text that does not parse and a method that cannot be read both end as nullopt. A row that
// expects a refusal therefore has to hold valid JSON, or it would pass for the wrong reason.
std::optional<WithdrawMethodConfig> configOf(const char *json)
{
    const std::optional<boost::json::value> value = json::parse(json);
    if (!value)
        return std::nullopt;
    const std::optional<WithdrawMethod> method = WithdrawMethod::fromJson(*value);
    return method ? std::optional(WithdrawMethodConfig::from(*method)) : std::nullopt;
}

// The label set here comes back in the messages that fieldChecks expects, such as 请输入账号, so
// changing it breaks those rows. Members not set here keep the defaults of the config.
FormFieldConfig field(FormFieldType type, std::optional<int> maxLength = std::nullopt)
{
    FormFieldConfig config;
    config.key = QStringLiteral("k");
    config.label = QStringLiteral("账号");
    config.type = type;
    config.maxLength = maxLength;
    return config;
}

} // namespace

class TestWithdrawMethodConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void methodsAsThePageOffersThem_data();
    void methodsAsThePageOffersThem();
    void strictMethodFieldsFailTheMethod_data();
    void strictMethodFieldsFailTheMethod();
    void formsDecodeOrGiveNoFields_data();
    void formsDecodeOrGiveNoFields();
    void fieldsKeepWhatTheirTypeAllows_data();
    void fieldsKeepWhatTheirTypeAllows();
    void fieldChecks_data();
    void fieldChecks();
    void aRunawayPatternIsNoMatch();
};

void TestWithdrawMethodConfig::methodsAsThePageOffersThem_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("fee 1.5") << QByteArray(R"({"id":1,"name":"支付宝","icon":"alipay","fee":1.5})") << "alipay"
                             << "account_balance_wallet" << "手续费 1.5%" << true;
    // A whole fee still shows one decimal: 2 becomes 2.0%.
    QTest::newRow("fee 2") << QByteArray(R"({"id":1,"name":"微信","icon":"wechat","fee":2})") << "wechat"
                           << "chat_bubble_outline" << "手续费 2.0%" << true;
    // Without an icon the name in lower case takes its place: "Bank" becomes "bank", which has a
    // glyph of its own.
    QTest::newRow("fee 0.6") << QByteArray(R"({"id":1,"name":"Bank","fee":0.6})") << "bank" << "account_balance"
                             << "手续费 0.6%" << true;
    // "bank transfer" contains a known name but is not equal to one, so the glyph is the general
    // credit_card.
    QTest::newRow("fee 0") << QByteArray(R"({"id":1,"name":"Bank Transfer","fee":0})") << "bank transfer"
                           << "credit_card" << "免手续费" << true;
    QTest::newRow("no fee") << QByteArray(R"({"id":1,"name":"WeChat Pay"})") << "wechat pay" << "credit_card"
                            << "免手续费" << true;
    // An icon that is given keeps its case, and "Bank" does not match "bank", so the general glyph
    // is used. A fee below zero reads as no fee, and status 0 disables the method.
    QTest::newRow("negative fee, disabled") << QByteArray(R"({"id":1,"name":"USDT","icon":"Bank","fee":-1,"status":0})")
                                            << "Bank" << "credit_card" << "免手续费" << false;
}

void TestWithdrawMethodConfig::methodsAsThePageOffersThem()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, icon);
    QFETCH(QString, glyph);
    QFETCH(QString, description);
    QFETCH(bool, enabled);
    const std::optional<WithdrawMethodConfig> config = configOf(json.constData());
    // Ends the row when no config came back, before the lines below dereference it.
    QVERIFY(config);
    // The id is the number 1 in the JSON and a text in the config.
    QCOMPARE(config->id, QStringLiteral("1"));
    QCOMPARE(config->icon, icon);
    QCOMPARE(withdraw_texts::methodGlyph(config->icon), glyph);
    QCOMPARE(config->description, description);
    QCOMPARE(config->enabled, enabled);
    // None of the rows gives a maximum, so this is the default: 5,000,000 hundredths are 50000.00
    // points.
    QCOMPARE(config->maxAmount, Money::fromHundredths(5'000'000));
    QVERIFY(config->fields.isEmpty());
}

void TestWithdrawMethodConfig::strictMethodFieldsFailTheMethod_data()
{
    QTest::addColumn<QByteArray>("json");
    // Unlike a broken form text, which gives no fields, a form sent as a real array fails the
    // method.
    QTest::newRow("fields as an array") << QByteArray(R"({"id":1,"name":"A","fields":[{"key":"a"}]})");
    QTest::newRow("id as a text") << QByteArray(R"({"id":"1","name":"A"})");
    QTest::newRow("status as a text") << QByteArray(R"({"id":1,"name":"A","status":"1"})");
}

void TestWithdrawMethodConfig::strictMethodFieldsFailTheMethod()
{
    QFETCH(QByteArray, json);
    QVERIFY(!configOf(json.constData()));
}

// Rows with a count of 0 carry fillers in the last two columns, because the test returns before it
// compares them.
void TestWithdrawMethodConfig::formsDecodeOrGiveNoFields_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstType");
    QTest::addColumn<bool>("firstRequired");
    // A field without a type is a text field, and one that does not say otherwise is required.
    QTest::newRow("defaults") << R"([{"key":"name","label":"姓名"}])" << 1 << int(FormFieldType::Text) << true;
    QTest::newRow("optional phone") << R"([{"key":"p","label":"手机","type":"phone","required":false,"maxLength":20}])" << 1
                                    << int(FormFieldType::Phone) << false;
    QTest::newRow("bankCard") << R"([{"key":"c","label":"卡号","type":"bankCard"}])" << 1 << int(FormFieldType::BankCard) << true;
    // Type names match by exact case, and an unknown one becomes text without failing the form.
    QTest::newRow("bankcard is text") << R"([{"key":"c","label":"卡号","type":"bankcard"}])" << 1 << int(FormFieldType::Text) << true;
    QTest::newRow("BankCard is text") << R"([{"key":"c","label":"卡号","type":"BankCard"}])" << 1 << int(FormFieldType::Text) << true;
    // The second element has a key but no label, and it still counts.
    QTest::newRow("select") << R"([{"key":"s","label":"银行","type":"select","options":["招商","工商"]},{"key":"x"}])" << 2
                            << int(FormFieldType::Select) << true;
    QTest::newRow("no JSON") << "[{" << 0 << 0 << false;
    QTest::newRow("an object") << R"({"key":"a"})" << 0 << 0 << false;
    // The first element is good, yet the count is 0: one bad element drops the whole form, not
    // just itself.
    QTest::newRow("an element that is no object") << R"([{"key":"a"},"b"])" << 0 << 0 << false;
    QTest::newRow("a value of another kind") << R"([{"key":"a"},{"key":"b","required":"yes"}])" << 0 << 0 << false;
    QTest::newRow("options of another kind") << R"([{"key":"a","type":"select","options":[1,2]}])" << 0 << 0 << false;
}

void TestWithdrawMethodConfig::formsDecodeOrGiveNoFields()
{
    QFETCH(QString, fields);
    QFETCH(int, count);
    const QList<FormFieldConfig> decoded = withdraw_methods::decodeFields(fields);
    QCOMPARE(decoded.size(), count);
    // An empty list has no first element, so the checks below must not run.
    if (count == 0)
        return;
    QTEST(int(decoded.first().type), "firstType");
    QTEST(decoded.first().required, "firstRequired");
}

void TestWithdrawMethodConfig::fieldsKeepWhatTheirTypeAllows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("maxLength"); // -1: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The typed text holds fourteen digits. The hyphens go first, then the first eleven digits
    // stay, although the field's own limit would allow twenty.
    QTest::newRow("phone: 11 digits over a longer limit") << int(FormFieldType::Phone) << 20 << "138-0013-8000-999"
                                                          << "13800138000";
    // The smaller of the two limits wins: 6 is below the eleven digits of a phone.
    QTest::newRow("phone: its own shorter limit") << int(FormFieldType::Phone) << 6 << "13800138000" << "138001";
    // The full-width 2, the letter and the Arabic-Indic 5 are dropped, which leaves 1, 3 and 4.
    QTest::newRow("number: ASCII digits only") << int(FormFieldType::Number) << -1 << "1２3a4٥" << "134";
    QTest::newRow("bank card: digits") << int(FormFieldType::BankCard) << -1 << "6222 0200 1234" << "622202001234";
    // The hyphen, the space and the Y go; x and X both stay in the case they were typed.
    QTest::newRow("id card: digits, X and x") << int(FormFieldType::IdCard) << -1 << "11010x-1990X Y" << "11010x1990X";
    // The space counts towards the limit: two characters, a space and one letter make four.
    QTest::newRow("text: anything up to its limit") << int(FormFieldType::Text) << 4 << "张三 abc" << "张三 a";
}

void TestWithdrawMethodConfig::fieldsKeepWhatTheirTypeAllows()
{
    QFETCH(int, type);
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    // Turns the table's -1 back into no limit.
    const FormFieldConfig config = field(FormFieldType(type), maxLength < 0 ? std::nullopt : std::optional(maxLength));
    QTEST(withdraw_form_rules::keep(config, typed), "kept");
}

// The rows cover the order of the checks: emptiness is settled first, and the pattern is applied
// to a value that is there.
void TestWithdrawMethodConfig::fieldChecks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("regex"); // empty: none
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message"); // empty: passes
    QTest::newRow("required and empty") << int(FormFieldType::Text) << true << "" << "" << "请输入账号";
    QTest::newRow("required select unchosen") << int(FormFieldType::Select) << true << "" << "" << "请选择账号";
    // The empty text would fail this pattern, but an optional field left empty is not matched
    // against it.
    QTest::newRow("optional and empty") << int(FormFieldType::Text) << false << "^\\d{6}$" << "" << "";
    QTest::newRow("spaces are a value") << int(FormFieldType::Text) << true << "" << "   " << "";
    // The pattern may match anywhere in the value, so a form that wants exactly six digits has to
    // anchor it, as the next row does.
    QTest::newRow("unanchored six digits inside") << int(FormFieldType::Text) << true << "\\d{6}" << "ab123456cd" << "";
    QTest::newRow("anchored six digits inside") << int(FormFieldType::Text) << true << "^\\d{6}$" << "ab123456cd"
                                                << "账号格式不正确";
    QTest::newRow("anchored six digits") << int(FormFieldType::Text) << true << "^\\d{6}$" << "123456" << "";
    QTest::newRow("case matters") << int(FormFieldType::Text) << true << "^abc$" << "ABC" << "账号格式不正确";
    // A pattern that does not compile lets the value pass, so the field can still be filled in.
    QTest::newRow("a pattern that does not compile") << int(FormFieldType::Text) << true << "([a-" << "x" << "";
}

void TestWithdrawMethodConfig::fieldChecks()
{
    QFETCH(int, type);
    QFETCH(bool, required);
    QFETCH(QString, regex);
    QFETCH(QString, value);
    QFETCH(QString, message);
    FormFieldConfig config = field(FormFieldType(type));
    config.required = required;
    // An empty column leaves the pattern unset, which is not the same as setting an empty pattern.
    if (!regex.isEmpty())
        config.regex = regex;
    // No message and an empty message compare alike here, and both stand for a value that passes.
    QCOMPARE(withdraw_form_rules::check(config, value).value_or(QString()), message);
}

void TestWithdrawMethodConfig::aRunawayPatternIsNoMatch()
{
    // Catastrophic backtracking: the engine's match limit ends it as no match.
    FormFieldConfig config = field(FormFieldType::Text);
    // The group can take each letter in more than one way and is itself repeated. After forty
    // letters the b keeps $ from matching, so the engine goes back through a number of
    // combinations that grows exponentially.
    config.regex = QStringLiteral("^(a|a?)+$");
    const QString value = QString(40, u'a') + u'b';
    // Giving up counts as a failed match and yields the format message, unlike a pattern that does
    // not compile, which lets the value pass.
    QCOMPARE(withdraw_form_rules::check(config, value).value_or(QString()), QStringLiteral("账号格式不正确"));
}

QTEST_GUILESS_MAIN(TestWithdrawMethodConfig)
#include "tst_withdraw_method_config.moc"
