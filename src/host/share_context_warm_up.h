#pragma once

#include <QObject>

#include <memory>

class QOpenGLContext;
class QThread;

// Qt WebEngine draws its pages through OpenGL contexts that share with the windows' own, by
// way of one global share context. Asked for it before the application exists, Qt makes that
// context while it builds the application object, which loads the OpenGL driver on the UI
// thread ahead of everything else, even where the windows then draw in software. This asks for
// it the same way but holds Qt's place with a context of its own; where the windows draw on
// the GPU, it makes the real one on a worker while start-up goes on, and hands it over just
// before a window makes its own, the last moment that one can still share with it. Where no
// OpenGL context is made, the place holder stays: an invalid context, as Qt's own would be
// where OpenGL does not work.
class ShareContextWarmUp : public QObject
{
public:
    // Before the application is made.
    static void holdPlace();

    // After: takes over the place holder, and goes before the application does.
    ShareContextWarmUp();
    ~ShareContextWarmUp() override;

    // Starts the worker, and installs its context before the first window draws. Make the first
    // window before: it settles how windows draw, and on X11 the first OpenGL window and the
    // first context both set up the connection's OpenGL layer, which only one thread may.
    void start();
    // Waits for the worker and installs its context; once only.
    void install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<QOpenGLContext> m_placeHolder;
    std::unique_ptr<QThread> m_worker;
    std::unique_ptr<QOpenGLContext> m_context;
    bool m_installed = false;
};
