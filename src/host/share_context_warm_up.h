#pragma once

#include <QObject>

#include <memory>

class QOpenGLContext;
class QThread;

// Qt WebEngine draws its pages through OpenGL contexts that share with the windows' own, by
// way of one global share context. Asked for it before the application exists, Qt makes that
// context while it builds the application object, which loads the OpenGL driver on the UI
// thread ahead of everything else. This asks for it the same way but holds Qt's place with a
// context of its own, makes the real one on a worker while start-up goes on, and hands it over
// just before a window first shows, the last moment a window's context can still share with it.
// Where no OpenGL context can be made, the place holder stays: an invalid context, as Qt's
// own would be then.
class ShareContextWarmUp : public QObject
{
public:
    // Before the application is made.
    static void holdPlace();

    // After: takes over the place holder, and goes before the application does.
    ShareContextWarmUp();
    ~ShareContextWarmUp() override;

    // Starts the worker, and installs its context as the first window shows. Make the first
    // window before: on X11 the first OpenGL window and the first context both set up the
    // connection's OpenGL layer, and only one thread may.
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
