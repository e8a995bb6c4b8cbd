// The group profile over a group of 5,000 members (mixed roles, some muted with end times).
//
// (a) first frame: from the member list provider's value to the first frame drawn with the
//     page's member rows (GroupMemberCell), against a plain ListView of 5,000 one-line Text
//     delegates over the same names; the member delegates made are counted.
// (b) flicking through the whole list a few rows per frame: median and 95th-percentile frame
//     times against the same plain list.
// (c) the add-member sheet with 5,000 contacts, 2,000 of them members: one filter step per
//     keystroke of a six-keystroke query (the candidates after exclusion and the query,
//     applied to the sheet's model as a diff), against a plain loop of QString::contains over
//     the same 5,000 lower-cased texts.
// Offscreen it measures the software renderer; run it under Xvfb for the hardware path.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringListModel>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "app_engine.h"
#include "bench_timing.h"
#include "bench_window_frames.h"
#include "core/services/api/api_config.h"
#include "core/services/api/one_shot.h"
#include "core/state/provider_container.h"
#include "core/ui/motion.h"
#include "feature_hooks.h"
#include "features/chat/pages/group_profile_page/add_member/add_member_sheet_view_model.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/contacts/providers/contact_provider.h"
#include "bench_paths.h"

using namespace lanmere;
using lanmere::bench::drawFrame;
using lanmere::bench::median;
using lanmere::bench::percentile;

namespace {

constexpr int kMembers = 5000;
constexpr int kContacts = 5000;
constexpr int kContactMembers = 2000;
constexpr int kRuns = 5;
constexpr int kRowsPerFrame = 4;
const QString kGroup = QStringLiteral("g-bench");

// A scheduler whose timers fire only when the bench says so, at once.
class StepScheduler final : public Scheduler
{
public:
    TimePoint now() const override { return TimePoint(std::chrono::seconds(1'770'000'000)); }
    TimerId schedule(Duration, Callback callback) override
    {
        m_due[++m_last] = std::move(callback);
        return m_last;
    }
    void cancel(TimerId id) override { m_due.erase(id); }
    bool isPending(TimerId id) const override { return m_due.contains(id); }
    void fireAll()
    {
        while (!m_due.empty()) {
            auto first = m_due.begin();
            Callback callback = std::move(first->second);
            m_due.erase(first);
            callback();
        }
    }

private:
    std::map<TimerId, Callback> m_due;
    TimerId m_last = 0;
};

QList<ChatMember> members()
{
    QList<ChatMember> list;
    const Timestamp now = Timestamp::now();
    for (int i = 0; i < kMembers; ++i) {
        ChatMember m;
        m.userId = QStringLiteral("u-%1").arg(i);
        m.nickname = i % 3 == 0 ? QStringLiteral("成员 %1").arg(i) : QString();
        m.username = QStringLiteral("member_%1").arg(i);
        m.role = i == 0 ? 3 : i % 50 == 0 ? 2 : 1;
        m.isOnline = i % 4 == 0;
        m.isMuted = i % 9 == 0;
        if (m.isMuted && i % 2 == 0)
            m.muteEndTime = now + std::chrono::hours(i % 200);
        if (i % 7 == 0)
            m.emojiAvatar = QStringLiteral("\U0001F600");
        list.append(m);
    }
    return list;
}

QStringList namesOf(const QList<ChatMember> &list)
{
    QStringList names;
    for (const ChatMember &m : list)
        names.append(m.displayName());
    return names;
}

void dropDeleted()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Delegates belong to their view's model, not to the page, so they are found through the
// visual item tree rather than among the page's QObject children.
void collectNamed(QQuickItem *item, const QString &name, std::vector<QQuickItem *> &found)
{
    if (item->objectName() == name)
        found.push_back(item);
    for (QQuickItem *child : item->childItems())
        collectNamed(child, name, found);
}

std::vector<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    std::vector<QQuickItem *> found;
    collectNamed(root, name, found);
    return found;
}

QQuickItem *findItem(QObject *root, const char *name)
{
    return root->findChild<QQuickItem *>(QString::fromLatin1(name));
}

struct Screen
{
    Screen()
    {
        ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:9"));
        installFeatureHooks(container);
        engine.addImportPath(lanmere::bench::dataDir());
        prepareAppEngine(engine, container);
        Motion::setEnabled(engine, false);
        Chat chat;
        chat.myRole = 1;
        chat.memberCount = kMembers;
        container.overrideWithValue(chatDetailProvider(kGroup),
                                    FetchedValue<std::optional<Chat>>::ready(std::optional<Chat>(chat)));
        window.resize(600, 900);
        window.show();
        drawFrame(window);
    }

    ProviderContainer container;
    QQmlEngine engine;
    QQuickWindow window;
};

// The page over members that arrive when `gate` completes.
std::unique_ptr<QQuickItem> showPage(Screen &screen, std::shared_ptr<OneShot<QList<ChatMember>>> gate)
{
    screen.container.overrideWithValue(
        chatMembersProvider(kGroup),
        std::make_shared<FetchedValue<QList<ChatMember>>>(
            FetchedValue<QList<ChatMember>>::Fetch([gate]() -> QCoro::Task<QList<ChatMember>> { co_return co_await *gate; })));
    QQmlComponent component(&screen.engine);
    component.setData("import QtQuick\nimport Lanmere.Chat\n"
                      "GroupProfilePage { groupId: \"g-bench\"; name: \"基准群\"; avatar: null; embedded: true }\n",
                      QUrl::fromLocalFile(lanmere::bench::dataDir() + QStringLiteral("/bench_group_members.qml")));
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.create()));
    if (!page)
        qFatal("%s", qPrintable(component.errorString()));
    page->setParentItem(screen.window.contentItem());
    page->setSize(screen.window.size());
    drawFrame(screen.window);
    return page;
}

std::unique_ptr<QQuickItem> showPlain(Screen &screen, QStringListModel *model)
{
    QQmlComponent component(&screen.engine);
    component.setData("import QtQuick\nListView { delegate: Text { required property string display; text: display } }\n",
                      QUrl::fromLocalFile(lanmere::bench::dataDir() + QStringLiteral("/bench_group_plain.qml")));
    return bench::showListView(component, screen.window, model);
}

// Frame times of flicking `list` from top to bottom a few rows a frame. A frame that was not
// swapped within the wait's second is not a frame time: it is counted apart and left out.
struct Flick
{
    std::vector<double> frames;
    int unswapped = 0;
};

Flick flick(Screen &screen, QQuickItem *list, qreal rowHeight)
{
    Flick result;
    const qreal end = list->property("contentHeight").toReal() - list->height();
    for (qreal y = list->property("originY").toReal(); y < end; y += kRowsPerFrame * rowHeight) {
        QElapsedTimer clock;
        clock.start();
        list->setProperty("contentY", y);
        bench::NextFrame frame(screen.window);
        if (frame.wait())
            result.frames.push_back(double(clock.nsecsElapsed()) / 1e6);
        else
            ++result.unswapped;
        if ((result.frames.size() + result.unswapped) % 250 == 0)
            std::fprintf(stderr, "  flicked to %.0f of %.0f px, %d frames not swapped\n", y, end, result.unswapped);
    }
    return result;
}

// The page with every member row delivered; its list view, or a fatal error when the rows
// do not arrive within the limit.
QQuickItem *deliverMembers(Screen &screen, QQuickItem *page, OneShot<QList<ChatMember>> &gate,
                           const QList<ChatMember> &list)
{
    QQuickItem *view = findItem(page, "groupProfileList");
    gate.complete(list);
    QElapsedTimer limit;
    limit.start();
    while (view->property("count").toInt() < kMembers && limit.elapsed() < 30000)
        QCoreApplication::processEvents();
    if (view->property("count").toInt() < kMembers)
        qFatal("the member rows did not arrive: %d", view->property("count").toInt());
    drawFrame(screen.window);
    return view;
}

void runFirstFrame(Screen &screen, const QList<ChatMember> &list, const QStringList &names)
{
    std::vector<double> ours;
    std::vector<double> plain;
    int delegates = 0;
    int visibleRows = 0;
    for (int run = 0; run <= kRuns; ++run) {
        {
            auto gate = OneShot<QList<ChatMember>>::create();
            std::unique_ptr<QQuickItem> page = showPage(screen, gate);
            QElapsedTimer clock;
            clock.start();
            deliverMembers(screen, page.get(), *gate, list);
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            const std::vector<QQuickItem *> cells = itemsNamed(page.get(), QStringLiteral("groupMemberCell"));
            delegates = int(cells.size());
            QQuickItem *cell = cells.empty() ? nullptr : cells.front();
            visibleRows = int(screen.window.height() / (cell ? cell->height() : 60)) + 1;
            if (run > 0)
                ours.push_back(ms);
            page.reset();
            screen.container.invalidate(chatMembersProvider(kGroup));
        }
        dropDeleted();
        {
            QStringListModel model;
            QElapsedTimer clock;
            clock.start();
            model.setStringList(names);
            std::unique_ptr<QQuickItem> view = showPlain(screen, &model);
            if (run > 0)
                plain.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        dropDeleted();
    }
    std::printf("(a) members delivered to the first frame with the member rows (median of %d)\n"
                "  ours %9.3f ms   plain %9.3f ms   ratio %.3f   (target <= 3)\n"
                "  member delegates made: %d (about %d rows visible, plus the cache buffer)\n",
                kRuns, median(ours), median(plain), median(ours) / median(plain), delegates, visibleRows);
}

void runFlick(Screen &screen, const QList<ChatMember> &list, const QStringList &names)
{
    Flick ours;
    Flick plain;
    {
        auto gate = OneShot<QList<ChatMember>>::create();
        std::unique_ptr<QQuickItem> page = showPage(screen, gate);
        QQuickItem *view = deliverMembers(screen, page.get(), *gate, list);
        // The reader has taken over the scrolling, as a drag or the scroll bar does; until then
        // the page holds its top while the header fills in.
        view->setProperty("keepsTop", false);
        const std::vector<QQuickItem *> cells = itemsNamed(page.get(), QStringLiteral("groupMemberCell"));
        QQuickItem *cell = cells.empty() ? nullptr : cells.front();
        ours = flick(screen, view, cell ? cell->height() : 60);
        page.reset();
        screen.container.invalidate(chatMembersProvider(kGroup));
    }
    dropDeleted();
    {
        QStringListModel model;
        model.setStringList(names);
        std::unique_ptr<QQuickItem> view = showPlain(screen, &model);
        QQuickItem *first = view->property("contentItem").value<QQuickItem *>()->childItems().value(0);
        plain = flick(screen, view.get(), first ? first->height() : 16);
    }
    dropDeleted();
    std::printf("(b) flicking through %d rows, %d rows a frame\n"
                "  ours  %zu frames (%d not swapped): median %7.3f ms p95 %7.3f ms\n"
                "  plain %zu frames (%d not swapped): median %7.3f ms p95 %7.3f ms\n"
                "  median ratio %.3f   p95 ratio %.3f   (target p95 <= 2)\n",
                kMembers, kRowsPerFrame, ours.frames.size(), ours.unswapped, median(ours.frames),
                percentile(ours.frames, 0.95), plain.frames.size(), plain.unswapped, median(plain.frames),
                percentile(plain.frames, 0.95), median(ours.frames) / median(plain.frames),
                percentile(ours.frames, 0.95) / percentile(plain.frames, 0.95));
}

void runFilter()
{
    StepScheduler scheduler;
    ProviderContainer container(scheduler);
    installFeatureHooks(container);
    QList<ContactItem> contacts;
    QList<ChatMember> memberList;
    QStringList lowered;
    for (int i = 0; i < kContacts; ++i) {
        ContactItem c;
        c.id = QString::number(i);
        c.uuid = QStringLiteral("u-%1").arg(i);
        c.name = i % 2 ? QStringLiteral("联系人 Alpha%1").arg(i) : QStringLiteral("Friend Beta%1").arg(i);
        c.username = QStringLiteral("user%1").arg(i);
        contacts.append(c);
        lowered.append(c.searchText());
        if (i % 5 < 2) {
            ChatMember m;
            m.userId = *c.uuid;
            memberList.append(m);
        }
    }
    container.read(contactListProvider)->setState(contacts);
    container.overrideWithValue(chatMembersProvider(kGroup), FetchedValue<QList<ChatMember>>::ready(memberList));
    AddMemberSheetViewModel sheet;
    sheet.setChatId(kGroup);
    sheet.setContainer(container);
    const QString query = QStringLiteral("alpha1");
    std::vector<double> ours;
    std::vector<double> plain;
    qsizetype matches = 0;
    for (int run = 0; run <= kRuns; ++run) {
        sheet.setQuery(QString());
        scheduler.fireAll();
        for (int keys = 1; keys <= query.size(); ++keys) {
            const QString typed = query.left(keys);
            sheet.setQuery(typed);
            QElapsedTimer clock;
            clock.start();
            scheduler.fireAll();
            const double oursMs = double(clock.nsecsElapsed()) / 1e6;
            clock.start();
            qsizetype found = 0;
            for (const QString &text : std::as_const(lowered))
                found += text.contains(typed) ? 1 : 0;
            const double plainMs = double(clock.nsecsElapsed()) / 1e6;
            matches = found;
            if (run > 0) {
                ours.push_back(oursMs);
                plain.push_back(plainMs);
            }
        }
    }
    std::printf("(c) one filter step per keystroke of \"%s\", %d contacts, %d members among them\n"
                "  ours %9.3f ms   plain %9.3f ms   ratio %.3f   (target <= 2); last step: %d rows, %lld texts match\n",
                qPrintable(query), kContacts, kContactMembers, median(ours), median(plain), median(ours) / median(plain),
                sheet.candidates()->rowCount(), qlonglong(matches));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    {
        Screen screen;
        const QList<ChatMember> list = members();
        const QStringList names = namesOf(list);
        runFirstFrame(screen, list, names);
        runFlick(screen, list, names);
    }
    runFilter();
    return 0;
}
