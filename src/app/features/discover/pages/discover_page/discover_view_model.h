#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/state/diff_list_model.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/discover/pages/discover_page/discover_card_row.h"
#include "features/discover/providers/discover_entries_provider.h"

class QAbstractItemModel;

namespace lanmere {

// The discover tab: the square card that leads to the moments feed, and the server's entries,
// each opened in the system browser. The entries are fetched once for the container's life;
// while a refresh runs the previous cards stay. In the desktop shell (`isDesktop`) the square
// card switches the rail to the moments square; routed, it pushes the feed.
class DiscoverViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDesktop READ isDesktop WRITE setIsDesktop NOTIFY isDesktopChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString squareTitle READ squareTitle CONSTANT)
    Q_PROPERTY(bool showSpinner READ showSpinner NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *entries READ entries CONSTANT)
public:
    static const QString kSquareTitle; // "广场"
    static constexpr int kMomentsNavIndex = 4;
    static const QString kSquareLocation; // "/discover/square"

    explicit DiscoverViewModel(QObject *parent = nullptr);
    ~DiscoverViewModel() override;

    bool isDesktop() const { return m_isDesktop; }
    void setIsDesktop(bool isDesktop);
    QString title() const;
    QString squareTitle() const { return kSquareTitle; }
    // Only during the first fetch; a refresh keeps the cards instead.
    bool showSpinner() const;
    QAbstractItemModel *entries() { return &m_entries; }

    Q_INVOKABLE void openSquare();
    // Hands the entry's link to the system browser when it parses as an http(s) address with a
    // host; anything else opens nothing, and nothing is shown either way.
    Q_INVOKABLE void openEntry(const QString &url);

Q_SIGNALS:
    void isDesktopChanged();
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    void update();

    bool m_isDesktop = false;
    StateFeed<DiscoverEntriesNotifier> m_source;
    DiffListModel<DiscoverCardRow> m_entries;
};

} // namespace lanmere
