/*
 * Presents the discover entries as list rows and carries out the taps on the page. attach()
 * follows the provider and fills the list once itself; after that a state change runs update(),
 * which rebuilds all rows and hands them to the diffing list model. The openers act at once and
 * report nothing back.
 */
#include "features/discover/pages/discover_page/discover_view_model.h"

#include <QUrl>

#include "core/platform/platform.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/url_launcher.h"

namespace lanmere {

const QString DiscoverViewModel::kSquareTitle = QStringLiteral("广场");
const QString DiscoverViewModel::kSquareLocation = QStringLiteral("/discover/square");

// The model tells rows apart by key and offers a single role, "entry", that holds the whole row.
DiscoverViewModel::DiscoverViewModel(QObject *parent)
    : ViewModel(parent),
      m_entries([](const DiscoverCardRow &row) { return row.key; },
                {{"entry", [](const DiscoverCardRow &row) { return QVariant::fromValue(row); }}})
{
}

DiscoverViewModel::~DiscoverViewModel() = default;

void DiscoverViewModel::setIsDesktop(bool isDesktop)
{
    if (isDesktop == m_isDesktop)
        return;
    m_isDesktop = isDesktop;
    Q_EMIT isDesktopChanged();
}

QString DiscoverViewModel::title() const
{
    return trId("discover_title");
}

bool DiscoverViewModel::showSpinner() const
{
    // There is no state to read until the provider is followed, so the isFollowing() test must
    // come first.
    return m_source.isFollowing() && !m_source->state().hasLoaded;
}

void DiscoverViewModel::attach(ProviderContainer &container)
{
    // Reading the entries starts their first fetch; later visits find them kept.
    m_source.follow(container, discoverEntriesProvider, this, [this] { update(); });
    update();
}

void DiscoverViewModel::update()
{
    const DiscoverEntriesState &state = m_source->state();
    QList<DiscoverCardRow> rows;
    rows.reserve(state.entries.size());
    for (const DiscoverEntry &entry : state.entries) {
        // Two entries with the id "a" get the keys "0:a" and "1:a". Since the key carries the
        // position, an entry that moves also gets a new key.
        DiscoverCardRow row = DiscoverCardRow::of(entry);
        // Two entries may share an id: their places keep the rows apart.
        row.key = QString::number(rows.size()) + QLatin1Char(':') + entry.id;
        rows.append(std::move(row));
    }
    m_entries.setItems(std::move(rows));
    Q_EMIT changed();
}

void DiscoverViewModel::openSquare()
{
    // Without a container there is no rail or router to reach, so the tap is dropped.
    ProviderContainer *providers = container();
    if (!providers)
        return;
    if (m_isDesktop) {
        providers->read(desktopNavIndexProvider)->setState(kMomentsNavIndex);
        return;
    }
    startDetached(providers->read(appRouterProvider)->push(kSquareLocation));
}

void DiscoverViewModel::openEntry(const QString &url)
{
    // No scheme is added: only what names http(s) and a host passes the launcher's checks.
    Platform::urlLauncher().openWebUrl(QUrl(url, QUrl::TolerantMode));
}

} // namespace lanmere
