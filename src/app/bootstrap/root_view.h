#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QQuickView;

namespace lanmere {

class PluginRegistry;
class ProviderContainer;

// The client's root view inside the host's window: the process's one provider container,
// paired with the window's engine, and the root component of the shell's module loaded from
// the data folder. It lives as a child of the window, so it goes after the window has
// destroyed its root item and its engine (the container must outlive every QML object).
class RootView final : public QObject
{
    Q_OBJECT
public:
    static const QString kRootComponent;
    // The file of the page every start shows first (the page of "/", the splash).
    static QUrl firstPageFile();

    // Starts compiling the root component's QML and the first page's, with the imports and
    // plug-ins they need, on the engine's loader thread, so that load() finds them done or
    // under way instead of doing it all while the UI thread waits. Nothing is created;
    // errors surface in load().
    static void preload(QQuickView &window, const QString &dataDir);

    // The container gets the features' hooks, then the plug-ins'.
    RootView(QQuickView &window, QString dataDir, const PluginRegistry &plugins);
    ~RootView() override;

    // Loads the root component; false (with the engine's errors on stderr) when it cannot.
    bool load();

    ProviderContainer &container() const { return *m_container; }

private:
    QQuickView &m_window;
    QString m_dataDir;
    std::unique_ptr<ProviderContainer> m_container;
};

} // namespace lanmere
