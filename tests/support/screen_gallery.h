#pragma once

#include <QImage>
#include <QString>

#include <utility>

namespace lanmere::testing {

// The gallery of screen grabs in build/<preset>/screens: each grab's PNG, a small record of
// it in records/ (its test, theme and feature), and index.html, rebuilt from all the records
// after each grab so a reviewer sees every screen at once, grouped by feature.
//
// Test processes grab in parallel. A record is written whole under its final name (a
// rename), and the index is rebuilt under a lock file from the records on disk: whichever
// rebuild runs last sees every record written before it, so none is lost.
class ScreenGallery
{
public:
    // build/<preset>/screens
    static QString defaultDirectory();

    explicit ScreenGallery(QString directory = defaultDirectory()) : m_directory(std::move(directory)) {}

    // Saves `image` as <name>.png with its record, then rebuilds the index; false (with a
    // warning) when something could not be written. `theme` is "light" or "dark".
    bool add(const QString &name, const QImage &image, const QString &theme) const;
    // index.html from every record whose picture is still there.
    bool rebuildIndex() const;

    QString directory() const { return m_directory; }

private:
    QString m_directory;
};

} // namespace lanmere::testing
