/*
 * Carries the colours and sizes of the recharge and payment result pages as one value, together
 * with the rules that turn an order's status into a colour. light() and dark() fill the colours,
 * the sizes keep the defaults given here, and Theme returns the set in use as Theme.recharge. The
 * status methods read the members of the value they are called on, so they answer for the theme it
 * was built for and hold no state of their own.
 */
#pragma once

#include <QColor>
#include <QString>
#include <QtQmlIntegration>

namespace lanmere {

// The recharge page, its sheets and dialogs, the online payment's dialogs and the payment
// result page (`Theme.recharge.accent`).
struct RechargeRoles
{
    // Besides the properties, the meta-object lists the Q_INVOKABLE methods, so QML can call them
    // on the value itself, as in Theme.recharge.statusColor(status).
    Q_GADGET
    QML_VALUE_TYPE(rechargeRoles)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor accentTint MEMBER accentTint)
    Q_PROPERTY(QColor onAccent MEMBER onAccent)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor caption MEMBER caption)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText)
    Q_PROPERTY(QColor noticeBackground MEMBER noticeBackground)
    Q_PROPERTY(QColor noticeText MEMBER noticeText)
    Q_PROPERTY(QColor chip MEMBER chip)
    Q_PROPERTY(QColor chipText MEMBER chipText)
    Q_PROPERTY(QColor pictureTile MEMBER pictureTile)
    Q_PROPERTY(QColor pictureFailure MEMBER pictureFailure)
    Q_PROPERTY(QColor proofTile MEMBER proofTile)
    Q_PROPERTY(QColor removeButton MEMBER removeButton)
    Q_PROPERTY(QColor disabledButton MEMBER disabledButton)
    Q_PROPERTY(QColor success MEMBER success)
    Q_PROPERTY(QColor successTint MEMBER successTint)
    Q_PROPERTY(QColor previewBackground MEMBER previewBackground)
    Q_PROPERTY(double previewDim MEMBER previewDim)
    Q_PROPERTY(double captionSize MEMBER captionSize)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double cardPadding MEMBER cardPadding)
    Q_PROPERTY(double sectionGap MEMBER sectionGap)
    Q_PROPERTY(double pageMaxWidth MEMBER pageMaxWidth)
    Q_PROPERTY(double chipHeight MEMBER chipHeight)
    Q_PROPERTY(double chipGap MEMBER chipGap)
    Q_PROPERTY(double chipRadius MEMBER chipRadius)
    Q_PROPERTY(double chipBorder MEMBER chipBorder)
    // The chips' row leaves this much of the page's width to margins and gaps.
    Q_PROPERTY(double chipRowInset MEMBER chipRowInset)
    Q_PROPERTY(double methodIcon MEMBER methodIcon)
    Q_PROPERTY(double methodTile MEMBER methodTile)
    Q_PROPERTY(double qrPicture MEMBER qrPicture)
    Q_PROPERTY(double labelColumn MEMBER labelColumn)
    Q_PROPERTY(double proofEmptyHeight MEMBER proofEmptyHeight)
    Q_PROPERTY(double proofHeight MEMBER proofHeight)
    Q_PROPERTY(double proofRadius MEMBER proofRadius)
    Q_PROPERTY(double removeSize MEMBER removeSize)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    Q_PROPERTY(double buttonRadius MEMBER buttonRadius)
    Q_PROPERTY(double sheetRadius MEMBER sheetRadius)
    Q_PROPERTY(double dialogRadius MEMBER dialogRadius)
    Q_PROPERTY(double successMark MEMBER successMark)
    // The online payment's dialogs.
    Q_PROPERTY(double payCode MEMBER payCode)
    Q_PROPERTY(double payCodeTextSize MEMBER payCodeTextSize)
    Q_PROPERTY(double appPayTextSize MEMBER appPayTextSize)
    // The payment result page.
    Q_PROPERTY(QColor resultCard MEMBER resultCard)
    Q_PROPERTY(QColor resultShadow MEMBER resultShadow)
    Q_PROPERTY(QColor infoBox MEMBER infoBox)
    Q_PROPERTY(QColor paid MEMBER paid)
    Q_PROPERTY(QColor failed MEMBER failed)
    Q_PROPERTY(QColor closed MEMBER closed)
    Q_PROPERTY(QColor pending MEMBER pending)
    Q_PROPERTY(double resultMaxWidth MEMBER resultMaxWidth)
    Q_PROPERTY(double resultRadius MEMBER resultRadius)
    Q_PROPERTY(double statusCircle MEMBER statusCircle)
    Q_PROPERTY(double statusIcon MEMBER statusIcon)

public:
    // This and the other colours have no default and start as invalid QColors. Those common to
    // both themes come from rechargeShared(), the rest from light() and dark().
    QColor accent;
    QColor accentTint;
    QColor onAccent;
    QColor pageBackground;
    QColor card;
    QColor caption;
    QColor secondaryText;
    QColor noticeBackground;
    QColor noticeText;
    QColor chip;
    QColor chipText;
    QColor pictureTile;
    QColor pictureFailure;
    QColor proofTile;
    QColor removeButton;
    QColor disabledButton;
    // Has the same green as paid, but is a token of its own: statusColor() returns paid, so a
    // change to this one leaves the result page's status alone.
    QColor success;
    QColor successTint;
    QColor previewBackground;
    double previewDim = 0.87;
    double captionSize = 13;
    double cardRadius = 14;
    double cardPadding = 14;
    double sectionGap = 16;
    double pageMaxWidth = 640;
    double chipHeight = 44;
    double chipGap = 10;
    double chipRadius = 10;
    double chipBorder = 1.5;
    // At the page's full width of 640 this leaves 640 - 84 = 556 for the chips themselves. It is a
    // fixed number and does not follow chipGap or cardPadding when they change.
    double chipRowInset = 84;
    double methodIcon = 22;
    // A centred methodIcon of 22 leaves (40 - 22) / 2 = 9 on each side of the tile.
    double methodTile = 40;
    double qrPicture = 180;
    double labelColumn = 68;
    double proofEmptyHeight = 64;
    double proofHeight = 160;
    double proofRadius = 10;
    double removeSize = 24;
    double buttonHeight = 50;
    double buttonRadius = 12;
    double sheetRadius = 20;
    double dialogRadius = 20;
    double successMark = 64;
    double payCode = 200;
    double payCodeTextSize = 11;
    double appPayTextSize = 14;
    QColor resultCard;
    QColor resultShadow;
    QColor infoBox;
    // The four status colours are what statusColor() chooses from, and statusTintColor() fades the
    // one chosen. A further status needs a colour here, a property line and a branch in
    // statusColor(); until then it shows as pending.
    QColor paid;
    QColor failed;
    QColor closed;
    QColor pending;
    double resultMaxWidth = 420;
    double resultRadius = 24;
    double statusCircle = 72;
    // Centred in the 72 wide statusCircle, the icon leaves (72 - 40) / 2 = 16 on each side.
    double statusIcon = 40;

    // The colour of an online order's status: "paid", "failed", "closed", anything else pending.
    Q_INVOKABLE QColor statusColor(const QString &status) const;
    // The status colour, faint: the circle behind the status icon.
    Q_INVOKABLE QColor statusTintColor(const QString &status) const;
    // The fill of the result page's way to the transactions: green once paid, else the accent.
    Q_INVOKABLE QColor transactionsFill(const QString &status) const;

    // Start from these when a set is needed: a default-constructed value has its sizes but no
    // valid colours, so the status methods would return invalid ones.
    static RechargeRoles light();
    static RechargeRoles dark();

    // Compares the colours and the sizes, so two sets are equal only if no token differs.
    friend bool operator==(const RechargeRoles &, const RechargeRoles &) = default;
};

} // namespace lanmere
