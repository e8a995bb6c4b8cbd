#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace lanmere {

// One entry of the tray's context menu; an entry with an empty label is a divider.
struct TrayMenuEntry
{
    QString key;
    QString label;

    bool isSeparator() const { return label.isEmpty(); }
};

// The system tray's icon for this client. Menu entries are reported back by their index in
// the list last given to setContextMenu.
class TrayFacility : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // False when there is no system tray here: nothing of the icon shows.
    virtual bool isAvailable() const = 0;
    // False when the icon cannot be read.
    virtual bool setIcon(const QString &resourcePath) = 0;
    virtual void setToolTip(const QString &text) = 0;
    virtual void setContextMenu(const QList<TrayMenuEntry> &entries) = 0;
    virtual void popUpContextMenu() = 0;
    // Puts the icon into the tray.
    virtual void show() = 0;

Q_SIGNALS:
    void leftMouseDown();
    void rightMouseDown();
    void menuItemClicked(int index);
};

} // namespace lanmere
