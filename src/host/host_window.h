#pragma once

#include <QQuickView>

// The one top-level window: the client's root view goes into it once start-up has readied
// the process, and it stays transparent until the first frame with that view is drawn, so
// the user never sees an empty window.
class HostWindow : public QQuickView
{
    Q_OBJECT
public:
    HostWindow();
    ~HostWindow() override;

Q_SIGNALS:
    void firstFrameShown();

private:
    void revealOnFirstFrame();

    bool m_revealed = false;
};
