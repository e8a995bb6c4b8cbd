#pragma once

#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "core/ui/view_model.h"

namespace lanmere {

// The in-app browser's panel: what its header shows of the page in the web view (address,
// lock, title, loading and progress, which the view reports), the drag on the header that
// closes the panel or lets it snap back, and the more-options sheet's actions. Titles and
// addresses are shown as plain text.
class InAppBrowserViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString currentUrl READ currentUrl NOTIFY pageChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageChanged)
    Q_PROPERTY(bool hasTitle READ hasTitle NOTIFY pageChanged)
    Q_PROPERTY(QString domain READ domain NOTIFY pageChanged)
    Q_PROPERTY(bool isSecure READ isSecure NOTIFY pageChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY pageChanged)
    Q_PROPERTY(double progress READ progress NOTIFY pageChanged)
    Q_PROPERTY(double dragOffset READ dragOffset NOTIFY dragChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY dragChanged)
    Q_PROPERTY(double panelScale READ panelScale NOTIFY dragChanged)
    Q_PROPERTY(double barrierOpacity READ barrierOpacity NOTIFY dragChanged)
    // The share of the route's barrier that shows: barrierOpacity over the resting barrier.
    Q_PROPERTY(double scrimFade READ scrimFade NOTIFY dragChanged)
public:
    static constexpr double kMaxDrag = 400;
    static constexpr double kCloseDistance = 150;
    static constexpr double kCloseSpeed = 500; // logical pixels a second, downwards
    // The route's barrier while the panel rests (black at 54 %).
    static constexpr double kRestingBarrier = 0.54;
    static const QString kCopied; // "链接已拷贝"

    explicit InAppBrowserViewModel(QObject *parent = nullptr);
    ~InAppBrowserViewModel() override;

    const QString &url() const { return m_url; }
    // The address to open: shown at once, before the view reports anything.
    void setUrl(const QString &url);
    const QString &currentUrl() const { return m_currentUrl; }
    const QString &pageTitle() const { return m_pageTitle; }
    bool hasTitle() const { return !m_pageTitle.isEmpty(); }
    QString domain() const { return domainOf(m_currentUrl); }
    bool isSecure() const { return m_isSecure; }
    bool isLoading() const { return m_isLoading; }
    double progress() const { return m_progress; }
    double dragOffset() const { return m_dragOffset; }
    bool isDragging() const { return m_isDragging; }
    // 1 − offset/2000, within 0.95 … 1.
    double panelScale() const;
    // Black's opacity behind the panel: the route's own while it rests; while dragged, half of
    // 1 − offset/300 within 0.3 … 1, so the screen below brightens as the panel goes down.
    double barrierOpacity() const;
    double scrimFade() const { return barrierOpacity() / kRestingBarrier; }

    // The host without its first "www."; the address itself when it does not parse as one.
    static QString domainOf(const QString &address);

    // What the web view reports of the page it shows.
    Q_INVOKABLE void loadStarted(const QUrl &url);
    Q_INVOKABLE void loadEnded(const QUrl &url);
    Q_INVOKABLE void progressReported(int percent);
    Q_INVOKABLE void urlReported(const QUrl &url);
    Q_INVOKABLE void titleReported(const QString &title);

    // The header's drag: the offset follows the pointer within 0 … 400; a release beyond
    // 150 px or faster than 500 px/s downwards closes the panel, else it snaps back.
    Q_INVOKABLE void dragStarted();
    Q_INVOKABLE void dragMoved(double delta);
    Q_INVOKABLE void dragEnded(double velocity);

    // "拷贝链接": the shown address, unchanged, onto the clipboard, and "链接已拷贝" for 1 s.
    Q_INVOKABLE void copyLink();
    // "刷新": the web view reloads its page.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void urlChanged();
    void pageChanged();
    void dragChanged();
    void reloadRequested();

protected:
    void attach(ProviderContainer &) override {}

private:
    static bool isAddressTitle(const QString &title, const QString &address);
    void setCurrentUrl(const QString &address);

    QString m_url;
    QString m_currentUrl;
    QString m_pageTitle;
    bool m_isSecure = false;
    bool m_isLoading = true;
    double m_progress = 0;
    double m_dragOffset = 0;
    bool m_isDragging = false;
};

} // namespace lanmere
