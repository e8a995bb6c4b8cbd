#pragma once

#include <QQuickView>

// The one top-level window: the client's root view goes into it once start-up has readied
// the process, and it stays transparent until the first frame with that view is drawn, so
// the user never sees an empty window. It starts at the logical (10, 10) 1280 x 720 with the
// logo as its icon; the window service's placement replaces that before it shows.
class HostWindow : public QQuickView
{
    Q_OBJECT
public:
    static constexpr int kInitialX = 10;
    static constexpr int kInitialY = 10;
    static constexpr int kInitialWidth = 1280;
    static constexpr int kInitialHeight = 720;

    HostWindow();
    ~HostWindow() override;

Q_SIGNALS:
    void firstFrameShown();

private:
    void revealOnFirstFrame();

    bool m_revealed = false;
};
