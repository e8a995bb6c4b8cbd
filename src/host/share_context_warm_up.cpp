#include "share_context_warm_up.h"

#include <QCoreApplication>
#include <QEvent>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QThread>

// Exported by Qt Gui for its own modules (Qt WebEngine declares it the same way); the public
// API only reads the context.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

void ShareContextWarmUp::holdPlace()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The application makes no context of its own when it finds one in place.
    qt_gl_set_global_share_context(new QOpenGLContext);
}

ShareContextWarmUp::ShareContextWarmUp() : m_placeHolder(QOpenGLContext::globalShareContext())
{
}

ShareContextWarmUp::~ShareContextWarmUp()
{
    if (m_worker)
        m_worker->wait();
    const QOpenGLContext *const installed = QOpenGLContext::globalShareContext();
    if (installed && (installed == m_placeHolder.get() || installed == m_context.get()))
        qt_gl_set_global_share_context(nullptr);
    m_context.reset();
    m_placeHolder.reset();
    // The event loop has ended: deliver the share group's deletion, as its end does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ShareContextWarmUp::start()
{
    // The software scene graph draws without a GPU, and the web engine then composes its pages
    // in software too: nothing would use the context.
    if (QQuickWindow::sceneGraphBackend() == QLatin1String("software"))
        return;
    QThread *const uiThread = QThread::currentThread();
    m_worker.reset(QThread::create([this, uiThread] {
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(QSurfaceFormat::defaultFormat());
        if (!context->create())
            return;
        // The context's share group is made with it, here, and is deleted later by the thread
        // it lives in, once the last context of the group goes: not this one, which ends now.
        context->shareGroup()->moveToThread(uiThread);
        context->moveToThread(uiThread);
        m_context = std::move(context);
    }));
    m_worker->start();
    QCoreApplication::instance()->installEventFilter(this);
}

void ShareContextWarmUp::install()
{
    if (m_installed)
        return;
    m_installed = true;
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_worker)
        m_worker->wait();
    if (m_context && QOpenGLContext::globalShareContext() == m_placeHolder.get())
        qt_gl_set_global_share_context(m_context.get());
}

bool ShareContextWarmUp::eventFilter(QObject *watched, QEvent *event)
{
    // A window makes its own context as it is first exposed, or first drawn where that comes
    // first; up to then the worker has the time start-up takes.
    if (watched->isWindowType() && (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest))
        install();
    return false;
}
