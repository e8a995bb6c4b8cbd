/*
 * Models a window as plain state: calls from the code under test change its fields and add a line
 * to calls, while userMoves(), userResizes() and userCloses() play the user by emitting signals,
 * without a log line. waitUntilReadyToShow() applies its options first, then finishes at once or
 * suspends until the test calls reportReady().
 */
#pragma once

#include <QCoroSignal>

#include "core/services/desktop/window_facility.h"

namespace lanmere::testing {

// A window as a window manager would keep it, with every call logged. It reports ready to
// show when the test calls reportReady() (or at once with readyAtOnce).
class FakeWindowFacility final : public WindowFacility
{
    Q_OBJECT
public:
    bool readyAtOnce = true;
    std::optional<QList<QRect>> screens = QList<QRect>{QRect(0, 0, 1920, 1080)};
    std::optional<WindowOptions> options;
    QStringList calls;
    QSize currentSize;
    QPoint currentPosition;
    bool maximized = false;
    bool visible = false;
    bool minimized = false;

    void reportReady() { Q_EMIT readyToShow(); }

    QCoro::Task<> waitUntilReadyToShow(WindowOptions given) override
    {
        options = given;
        // Must precede center(), which computes the position from currentSize.
        currentSize = given.size;
        calls.append(QStringLiteral("options"));
        if (given.centered)
            center();
        // The signal is not remembered: a reportReady() sent before this wait begins does not end
        // it.
        if (!readyAtOnce)
            co_await qCoro(this, &FakeWindowFacility::readyToShow);
    }

    QSize size() const override { return currentSize; }
    QPoint position() const override { return currentPosition; }
    bool isMaximized() const override { return maximized; }
    // A minimized window counts as hidden although visible stays true; show() clears the minimized
    // flag.
    bool isVisible() const override { return visible && !minimized; }
    void setPosition(QPoint topLeft) override
    {
        currentPosition = topLeft;
        calls.append(QStringLiteral("move %1,%2").arg(topLeft.x()).arg(topLeft.y()));
    }
    void center() override
    {
        const QRect area = screens && !screens->isEmpty() ? screens->constFirst() : QRect(0, 0, 1920, 1080);
        // On a 1920x1080 screen at the origin QRect::center() is (959, 539), so an 800x600 window
        // lands at (559, 239).
        currentPosition = area.center() - QPoint(currentSize.width() / 2, currentSize.height() / 2);
        calls.append(QStringLiteral("center"));
    }
    void maximize() override
    {
        maximized = true;
        calls.append(QStringLiteral("maximize"));
    }
    void show() override
    {
        visible = true;
        minimized = false;
        calls.append(QStringLiteral("show"));
    }
    void hide() override
    {
        visible = false;
        calls.append(QStringLiteral("hide"));
    }
    void focus() override { calls.append(QStringLiteral("focus")); }
    void close() override
    {
        // Directly connected handlers run while visible is still true and before close is logged.
        Q_EMIT closeRequested();
        visible = false;
        calls.append(QStringLiteral("close"));
    }
    std::optional<QList<QRect>> availableScreenAreas() const override { return screens; }

    // What the user does.
    void userMoves(QPoint topLeft)
    {
        currentPosition = topLeft;
        Q_EMIT moved();
    }
    void userResizes(QSize size)
    {
        currentSize = size;
        Q_EMIT resized();
    }
    // Only announces the wish to close; visible changes when the code answers with hide() or
    // close().
    void userCloses() { Q_EMIT closing(); }

Q_SIGNALS:
    void readyToShow();
    void closeRequested();
};

} // namespace lanmere::testing
