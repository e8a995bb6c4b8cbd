#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The decisions of one avatar view: the placeholder's letter and colour, the tier, and
// which layer shows while the avatar cache is looked up (once per avatarUrl value).
class AvatarWidgetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl WRITE setAvatarUrl NOTIFY avatarUrlChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(QString premiumType READ premiumType WRITE setPremiumType NOTIFY premiumTypeChanged)
    // Corner radius over the side (0.5 for a circle): the provider cuts the picture to it.
    Q_PROPERTY(qreal cornerFraction READ cornerFraction WRITE setCornerFraction NOTIFY lookupChanged)
    Q_PROPERTY(QString letter READ letter NOTIFY nameChanged)
    Q_PROPERTY(QColor placeholderColor READ placeholderColor NOTIFY placeholderColorChanged)
    Q_PROPERTY(QString tier READ tier NOTIFY tierChanged)
    Q_PROPERTY(QColor ringStart READ ringStart NOTIFY tierChanged)
    Q_PROPERTY(QColor ringEnd READ ringEnd NOTIFY tierChanged)
    Q_PROPERTY(QColor glow READ glow NOTIFY tierChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY tierChanged)
    // The spinner's disc while the picture loads, and the fill of the "PRO" badge.
    Q_PROPERTY(QColor loadingColor READ loadingColor CONSTANT)
    Q_PROPERTY(QColor badgeColor READ badgeColor CONSTANT)
    Q_PROPERTY(int pulsePeriod READ pulsePeriod NOTIFY tierChanged)
    Q_PROPERTY(bool cacheChecked READ cacheChecked NOTIFY lookupChanged)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY lookupChanged)
public:
    static constexpr quint32 kNoPictureColor = 0xFF65AADD;
    static constexpr quint32 kLoadingColor = 0xFFE0E0E0;
    static constexpr quint32 kBadgeColor = 0xFF111827;

    explicit AvatarWidgetState(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString avatarUrl() const { return m_avatarUrl; }
    void setAvatarUrl(const QString &avatarUrl);
    QString userId() const { return m_userId; }
    void setUserId(const QString &userId);
    QString premiumType() const { return m_premiumType; }
    void setPremiumType(const QString &premiumType);

    qreal cornerFraction() const { return m_cornerFraction; }
    void setCornerFraction(qreal fraction);

    // The first user-perceived character of the name, upper-cased; "?" for no name.
    QString letter() const;
    // The hash colour only when a picture was expected (and did not show).
    QColor placeholderColor() const;
    QString tier() const { return m_tier; }
    bool cacheChecked() const { return m_cacheChecked; }
    // "image://avatar/<normalised URL>?radius=<cornerFraction>" once the lookup ended; empty
    // before and for no picture reference.
    QUrl imageSource() const;
    // The cached file the lookup found, or empty.
    QString cachedFile() const { return m_cachedFile; }

    // The tier's ring gradient ends, glow and badge shadow; the last tier's while fading out.
    QColor ringStart() const;
    QColor ringEnd() const;
    QColor glow() const;
    QColor accent() const;
    static QColor loadingColor() { return QColor::fromRgba(kLoadingColor); }
    static QColor badgeColor() { return QColor::fromRgba(kBadgeColor); }

    // One way of the ring's pulse, in milliseconds.
    int pulsePeriod() const;

signals:
    void nameChanged();
    void avatarUrlChanged();
    void userIdChanged();
    void premiumTypeChanged();
    void placeholderColorChanged();
    void tierChanged();
    void lookupChanged();

private:
    void startLookup();

    QString m_name;
    QString m_avatarUrl;
    QString m_userId;
    QString m_premiumType;
    QString m_tier;
    // The tier whose colours show: kept when the tier goes, so the ring fades out in them.
    QString m_shownTier;
    QString m_cachedFile;
    qreal m_cornerFraction = 0.5;
    bool m_cacheChecked = false;
    quint64 m_lookup = 0;
};

} // namespace lanmere
