#pragma once

#include <QQuickView>
#include <QStringList>

#include <memory>

namespace lanmere {
class ProviderContainer;
}

// The one top-level window: hosts the engine's view of the "app" module and stays
// transparent until the application has drawn its first frame, so the user never
// sees an empty window.
class HostWindow : public QQuickView
{
    Q_OBJECT
public:
    explicit HostWindow(const QString &dataDir);
    ~HostWindow() override;

    // Loads the root view; false (with the engine's errors on stderr) when it cannot.
    bool load();

    lanmere::ProviderContainer &container() const { return *m_container; }

Q_SIGNALS:
    void firstFrameShown();

private:
    void revealOnFirstFrame();

    QString m_dataDir;
    // The application's providers, paired with this window's engine. Every QML object (and the
    // engine) goes before it, in the destructor.
    std::unique_ptr<lanmere::ProviderContainer> m_container;
};
