// The baseline of bench_startup and bench_memory: the least a Qt Quick client does before its
// first frame (an application, a view with one rectangle), printing the line the client
// prints; it quits on SIGTERM in order, as the client does.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <cstdio>

#include "quit_on_signal.h"

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    quitOnTerminationSignals();
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [] {
        std::fputs("lanmere: first frame\n", stdout);
        std::fflush(stdout);
    }, Qt::SingleShotConnection);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nRectangle { color: \"white\" }\n", QUrl());
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root)
        return 1;
    view.setContent(QUrl(), &component, root);
    view.resize(1200, 800);
    view.show();
    return QGuiApplication::exec();
}
