#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/state/paged_list_model.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/moments/models/moment.h"

namespace lanmere {

class ApiClient;

// The moment search: the fixed hot keywords, the field with its half-second debounce, the
// search of "/moment/search" and its results as full moment cards. Only the reply to the
// latest search started is taken in: an older one arriving late would replace newer results.
// A failed search is silent and keeps what was shown.
class MomentSearchViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDesktop READ isDesktop WRITE setIsDesktop NOTIFY isDesktopChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY textChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool hasSearched READ hasSearched NOTIFY stateChanged)
    // What the body shows: "loading", "keywords", "empty" or "results", in that order of rule.
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QStringList hotKeywords READ hotKeywords CONSTANT)
    Q_PROPERTY(QAbstractItemModel *results READ results CONSTANT)
public:
    static constexpr Scheduler::Duration kDebounce{500};
    static const QStringList kHotKeywords; // "科技", "生活", "音乐", "旅行", "美食", "摄影"

    using Results = PagedListModel<Moment>;

    explicit MomentSearchViewModel(QObject *parent = nullptr);
    ~MomentSearchViewModel() override;

    bool isDesktop() const { return m_isDesktop; }
    void setIsDesktop(bool isDesktop);
    const QString &text() const { return m_text; }
    // Typing: cancels the pending search and, unless the trimmed text is empty, searches the
    // text as it stands 500 ms later.
    void setText(const QString &text);
    bool hasText() const { return !m_text.isEmpty(); }
    bool isLoading() const { return m_isLoading; }
    bool hasSearched() const { return m_hasSearched; }
    QString body() const;
    QStringList hotKeywords() const { return kHotKeywords; }
    QAbstractItemModel *results() { return &m_results; }
    const Results &resultRows() const { return m_results; }

    // Submit and the search button: the keyword as typed (a blank one does nothing).
    Q_INVOKABLE void search(const QString &keyword);
    // A hot keyword's chip: into the field, and searched at once.
    Q_INVOKABLE void chooseKeyword(const QString &keyword);
    // The clear button: no pending search, an empty field and no results; the keywords show.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void toggleLike(const QString &momentId);
    // Back: the desktop panel closes, else the page pops.
    Q_INVOKABLE void back();

Q_SIGNALS:
    void isDesktopChanged();
    void textChanged();
    void stateChanged();
    // The field takes the keyboard focus (after the first frame).
    void focusRequested();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    // The moments of a search reply; nothing when the search failed.
    static QCoro::Task<std::optional<QList<Moment>>> fetch(std::shared_ptr<ApiClient> client, QString keyword);
    void setState(bool isLoading, bool hasSearched);

    std::shared_ptr<ApiClient> m_client;
    std::unique_ptr<SingleTimer> m_debounce;
    Results m_results;
    QString m_text;
    bool m_isDesktop = false;
    bool m_isLoading = false;
    bool m_hasSearched = false;
    quint64 m_latest = 0; // the number of the latest search started
};

} // namespace lanmere
