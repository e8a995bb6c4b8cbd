/*
 * Puts an icon with a menu into the desktop's system tray and turns clicks into signals. Access to
 * the icon goes through icon(), which creates it on first use and gives null without a tray, so
 * the setters then have no effect. The menu is owned here because QSystemTrayIcon does not take
 * ownership of it.
 */
#include "core/services/desktop/qt_tray_facility.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace lanmere {

QtTrayFacility::QtTrayFacility(QObject *parent)
    : TrayFacility(parent)
{
}

QtTrayFacility::~QtTrayFacility() = default;

bool QtTrayFacility::isAvailable() const
{
    // QSystemTrayIcon needs the widgets application, so a plain QGuiApplication counts as having
    // no tray.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable();
}

QSystemTrayIcon *QtTrayFacility::icon()
{
    if (!m_icon && isAvailable()) {
        m_icon = std::make_unique<QSystemTrayIcon>();
        connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                Q_EMIT leftMouseDown();
            else if (reason == QSystemTrayIcon::Context)
                Q_EMIT rightMouseDown();
        });
    }
    return m_icon.get();
}

bool QtTrayFacility::setIcon(const QString &resourcePath)
{
    if (!QFileInfo::exists(resourcePath))
        return false;
    const QIcon image(resourcePath);
    // A file that exists but cannot be read as an image yields no sizes; the current icon then
    // stays.
    if (image.availableSizes().isEmpty() || !icon())
        return false;
    icon()->setIcon(image);
    return true;
}

void QtTrayFacility::setToolTip(const QString &text)
{
    if (icon())
        icon()->setToolTip(text);
}

void QtTrayFacility::setContextMenu(const QList<TrayMenuEntry> &entries)
{
    if (!icon())
        return;
    m_menu = std::make_unique<QMenu>();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries.at(index).isSeparator()) {
            m_menu->addSeparator();
            continue;
        }
        QAction *action = m_menu->addAction(entries.at(index).label);
        // The index counts separators: in Open, separator, Quit, a click on Quit reports 2.
        connect(action, &QAction::triggered, this, [this, index] { Q_EMIT menuItemClicked(int(index)); });
    }
    icon()->setContextMenu(m_menu.get());
}

void QtTrayFacility::popUpContextMenu()
{
    // Trays that draw the menu themselves (StatusNotifierItem) or open it on the press
    // (XEmbed) leave nothing to do here.
    if (m_menu && !m_menu->isVisible())
        m_menu->popup(QCursor::pos());
}

void QtTrayFacility::show()
{
    if (icon())
        icon()->show();
}

} // namespace lanmere
