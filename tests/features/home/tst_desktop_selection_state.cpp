/*
 * Checks the providers that hold the desktop selection: the chosen chat, the navigation index and
 * the open side panel. Each provider test makes its own container on a manual scheduler, writes
 * states and counts the stateChanged signals. The rule under test is when a write notifies: the
 * chat id is compared by value, while panel and chat records are compared by object. That is why
 * DesktopProfileInfo hands out one shared object for closed and for each type without a subject.
 */
#include <QSignalSpy>
#include <QtTest>

#include "core/state/provider_container.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using namespace lanmere::testing;

class TestDesktopSelectionState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsWithNothingSelected();
    void providersLiveForTheContainer();
    void panelTypesKeepTheirOrderAndNames();
    void sharedRequestsCarryTheirTags_data();
    void sharedRequestsCarryTheirTags();
    void closedValueWrittenTwiceNotifiesOnce();
    void aNewRecordAlwaysNotifies();
    void chatIdNotifiesOnlyOnChange();
};

void TestDesktopSelectionState::startsWithNothingSelected()
{
    // Declared before the container that is built on it, so it is destroyed after it.
    ManualScheduler scheduler;
    ProviderContainer container(scheduler);
    QVERIFY(!container.read(selectedChatIdProvider)->state().has_value());
    QVERIFY(!container.read(selectedChatInfoProvider)->state());
    QCOMPARE(container.read(desktopNavIndexProvider)->state(), 0);
    const DesktopProfileRef panel = container.read(desktopProfileProvider)->state();
    // The references compare by object, so this asks for the shared closed record itself and not
    // for one with equal fields.
    QCOMPARE(panel, DesktopProfileInfo::closed());
    QVERIFY(!panel->isOpen());
    QVERIFY(panel->id.isEmpty());
}

void TestDesktopSelectionState::providersLiveForTheContainer()
{
    ManualScheduler scheduler;
    ProviderContainer container(scheduler);
    container.read(desktopNavIndexProvider)->setState(3);
    {
        // A watcher coming and going leaves the value in place.
        auto subscription = container.watch(desktopNavIndexProvider);
    }
    // Five minutes pass on the manual scheduler, so a delayed disposal of the unwatched provider
    // would come due here and reset the index to 0.
    scheduler.advance(std::chrono::minutes(5));
    QCOMPARE(container.read(desktopNavIndexProvider)->state(), 3);
}

void TestDesktopSelectionState::panelTypesKeepTheirOrderAndNames()
{
    // Pages write the index; the order is the contract.
    QCOMPARE(int(DesktopPanelType::none), 0);
    // Checking a few positions is enough to notice an insertion: a new type placed before
    // searchUsers would move it from 5 to 6 and shift the later ones too.
    QCOMPARE(int(DesktopPanelType::searchUsers), 5);
    QCOMPARE(int(DesktopPanelType::momentDetail), 7);
    QCOMPARE(int(DesktopPanelType::settingsProfile), 11);
    QCOMPARE(int(DesktopPanelType::settingsAbout), 19);
    // Ties the count to the last type, so adding one at the end without adjusting both fails here.
    QCOMPARE(int(DesktopPanelType::channelEdit), kDesktopPanelTypeCount - 1);
    QCOMPARE(desktopPanelTypeName(DesktopPanelType::settingsDevices), QStringLiteral("settingsDevices"));
    QCOMPARE(desktopPanelTypeName(DesktopPanelType::channelEdit), QStringLiteral("channelEdit"));
}

void TestDesktopSelectionState::sharedRequestsCarryTheirTags_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("open");
    // The tag "search" appears again for momentSearch below, so an id alone does not identify a
    // request; the type has to be read with it.
    QTest::newRow("search") << int(DesktopPanelType::search) << "search" << true;
    QTest::newRow("searchUsers") << int(DesktopPanelType::searchUsers) << "search_users" << true;
    QTest::newRow("friendRequests") << int(DesktopPanelType::friendRequests) << "friend_requests" << true;
    QTest::newRow("momentPublish") << int(DesktopPanelType::momentPublish) << "publish" << true;
    QTest::newRow("momentNotifications") << int(DesktopPanelType::momentNotifications) << "notifications" << true;
    QTest::newRow("momentSearch") << int(DesktopPanelType::momentSearch) << "search" << true;
    QTest::newRow("settingsProfile") << int(DesktopPanelType::settingsProfile) << "profile" << true;
    // Some settings types use their own type name as the tag, while profile and about have short
    // ones, so the tags cannot be computed from the names by one rule.
    QTest::newRow("settingsPrivacy") << int(DesktopPanelType::settingsPrivacy) << "settingsPrivacy" << true;
    QTest::newRow("settingsFaq") << int(DesktopPanelType::settingsFaq) << "settingsFaq" << true;
    QTest::newRow("settingsAbout") << int(DesktopPanelType::settingsAbout) << "about" << true;
    // Types naming a subject have no shared request.
    QTest::newRow("user") << int(DesktopPanelType::user) << "" << false;
    QTest::newRow("momentDetail") << int(DesktopPanelType::momentDetail) << "" << false;
    QTest::newRow("groupEdit") << int(DesktopPanelType::groupEdit) << "" << false;
}

void TestDesktopSelectionState::sharedRequestsCarryTheirTags()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(bool, open);
    const DesktopProfileRef &request = DesktopProfileInfo::shared(static_cast<DesktopPanelType>(type));
    QCOMPARE(request->id, id);
    QCOMPARE(request->isOpen(), open);
    // For a type that names a subject, shared() answers with a closed request: empty id, not open,
    // and type 0, which is `none`.
    QCOMPARE(int(request->desktopPanelType), open ? type : 0);
    // One shared object per type, so writing it twice is silent.
    QCOMPARE(DesktopProfileInfo::shared(static_cast<DesktopPanelType>(type)), request);
}

void TestDesktopSelectionState::closedValueWrittenTwiceNotifiesOnce()
{
    ManualScheduler scheduler;
    ProviderContainer container(scheduler);
    const auto panel = container.read(desktopProfileProvider);
    // The spy is attached before the first write, so its count covers all of them.
    QSignalSpy changes(panel.get(), &NotifierBase::stateChanged);
    // The provider starts out with this very object, so writing it again must not notify.
    panel->setState(DesktopProfileInfo::closed());
    QCOMPARE(changes.count(), 0);
    panel->setState(DesktopProfileInfo::shared(DesktopPanelType::search));
    panel->setState(DesktopProfileInfo::closed());
    panel->setState(DesktopProfileInfo::closed());
    // Opening the search counts one, closing it counts two, and the second closing writes the same
    // object and adds nothing.
    QCOMPARE(changes.count(), 2);

    // `none` with an id is still a closed panel.
    DesktopProfileInfo stray;
    stray.id = QStringLiteral("u1");
    // Being open depends on the type and not on the id, so a leftover id does not open the panel.
    QVERIFY(!DesktopProfileInfo::make(stray)->isOpen());
}

void TestDesktopSelectionState::aNewRecordAlwaysNotifies()
{
    ManualScheduler scheduler;
    ProviderContainer container(scheduler);
    const auto panel = container.read(desktopProfileProvider);
    const auto info = container.read(selectedChatInfoProvider);
    QSignalSpy panelChanges(panel.get(), &NotifierBase::stateChanged);
    QSignalSpy infoChanges(info.get(), &NotifierBase::stateChanged);

    DesktopProfileInfo user;
    user.desktopPanelType = DesktopPanelType::user;
    user.id = QString::fromUtf8("user-") + QString::number(7);
    user.name = QStringLiteral("Ann");
    panel->setState(DesktopProfileInfo::make(user));
    // Kept so that the same object can be written again, and so that the later record can be told
    // from it.
    const DesktopProfileRef first = panel->state();
    panel->setState(first); // the same object: silent
    panel->setState(DesktopProfileInfo::make(user)); // equal fields, a new record: rebuilds
    // One notification comes from the first record and one from the second; the repeated write
    // between them adds none.
    QCOMPARE(panelChanges.count(), 2);
    // The fields are equal, so the two can differ only as objects. This makes selecting the same
    // user again reach the watchers.
    QVERIFY(panel->state() != first);
    QCOMPARE(panel->state()->id, QStringLiteral("user-7"));

    const SelectedChatInfo chat{QStringLiteral("c1"), QStringLiteral("Team"), std::nullopt, ChatType::Group};
    // Each make_shared creates a new object from the same chat, so both writes notify.
    info->setState(std::make_shared<const SelectedChatInfo>(chat));
    info->setState(std::make_shared<const SelectedChatInfo>(chat));
    QCOMPARE(infoChanges.count(), 2);
}

void TestDesktopSelectionState::chatIdNotifiesOnlyOnChange()
{
    ManualScheduler scheduler;
    ProviderContainer container(scheduler);
    const auto chatId = container.read(selectedChatIdProvider);
    QSignalSpy changes(chatId.get(), &NotifierBase::stateChanged);
    // The first id is put together at run time and the second is a literal, so the two strings do
    // not share their data and only a comparison of their text finds them equal.
    chatId->setState(QString::fromUtf8("chat-") + QString::number(1));
    chatId->setState(QStringLiteral("chat-1"));
    chatId->setState(std::nullopt);
    // Setting the id counts one, the equal text adds nothing, and clearing it counts two.
    QCOMPARE(changes.count(), 2);
}

// Providers and the scheduler are plain objects here, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestDesktopSelectionState)
#include "tst_desktop_selection_state.moc"
