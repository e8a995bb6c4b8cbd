#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The membership page: its cards, the plan cards' tier styling and the change animations, in
// both themes (`Theme.membership.cardFill`). The hero card sits on its own dark gradients in
// either theme, so its inks are the same in both.
struct MembershipRoles
{
    Q_GADGET
    QML_VALUE_TYPE(membershipRoles)
    // Colours.
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor yearlyCardBase MEMBER yearlyCardBase)
    Q_PROPERTY(QColor pillFill MEMBER pillFill)
    Q_PROPERTY(QColor heroPillFill MEMBER heroPillFill)
    Q_PROPERTY(QColor heroIcon MEMBER heroIcon)
    Q_PROPERTY(QColor comparisonFill MEMBER comparisonFill)
    Q_PROPERTY(QColor strikeText MEMBER strikeText)
    Q_PROPERTY(QColor onDarkCard MEMBER onDarkCard)
    Q_PROPERTY(QColor onDarkCardSoft MEMBER onDarkCardSoft)
    Q_PROPERTY(QColor onDarkCardFaint MEMBER onDarkCardFaint)
    Q_PROPERTY(QColor onDarkCardPill MEMBER onDarkCardPill)
    // Text.
    Q_PROPERTY(lanmere::TextStyle heroTitle MEMBER heroTitle)
    Q_PROPERTY(lanmere::TextStyle heroSubtitle MEMBER heroSubtitle)
    Q_PROPERTY(lanmere::TextStyle heroPill MEMBER heroPill)
    Q_PROPERTY(lanmere::TextStyle cardTitle MEMBER cardTitle)
    Q_PROPERTY(lanmere::TextStyle body MEMBER body)
    Q_PROPERTY(lanmere::TextStyle note MEMBER note)
    Q_PROPERTY(lanmere::TextStyle sectionTitle MEMBER sectionTitle)
    Q_PROPERTY(lanmere::TextStyle planName MEMBER planName)
    Q_PROPERTY(lanmere::TextStyle price MEMBER price)
    Q_PROPERTY(lanmere::TextStyle pill MEMBER pill)
    Q_PROPERTY(lanmere::TextStyle button MEMBER button)
    // Sizes.
    Q_PROPERTY(double listMargin MEMBER listMargin)
    Q_PROPERTY(double cardGap MEMBER cardGap)
    Q_PROPERTY(double heroRadius MEMBER heroRadius)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double lineGap MEMBER lineGap)
    Q_PROPERTY(double pillGap MEMBER pillGap)
    Q_PROPERTY(double pillPadding MEMBER pillPadding)
    Q_PROPERTY(double pillHeight MEMBER pillHeight)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(double smallIconSize MEMBER smallIconSize)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    Q_PROPERTY(double buttonRadius MEMBER buttonRadius)
    Q_PROPERTY(double spinnerStroke MEMBER spinnerStroke)
    Q_PROPERTY(double heroSlide MEMBER heroSlide)
    // The plan cards that are not selected.
    Q_PROPERTY(double unselectedOpacity MEMBER unselectedOpacity)
    Q_PROPERTY(double unselectedScale MEMBER unselectedScale)
    // Change animations, in milliseconds.
    Q_PROPERTY(int heroChange MEMBER heroChange)
    Q_PROPERTY(int textChange MEMBER textChange)
    Q_PROPERTY(int labelChange MEMBER labelChange)
    Q_PROPERTY(int cardChange MEMBER cardChange)

public:
    QColor pageBackground; // light grey
    QColor cardFill;       // a plan card that is neither top nor selected
    QColor yearlyCardBase; // the dark card of a yearly top or selected plan
    QColor pillFill;       // a feature pill on a plain card
    QColor heroPillFill;
    QColor heroIcon;
    QColor comparisonFill; // an entry that is not the selected tier
    QColor strikeText;     // the original price
    // Inks and the pill fill of the dark yearly card, in either theme.
    QColor onDarkCard;
    QColor onDarkCardSoft;
    QColor onDarkCardFaint;
    QColor onDarkCardPill;

    TextStyle heroTitle;
    TextStyle heroSubtitle;
    TextStyle heroPill;
    TextStyle cardTitle;
    TextStyle body;
    TextStyle note;
    TextStyle sectionTitle;
    TextStyle planName;
    TextStyle price;
    TextStyle pill;
    TextStyle button;

    double listMargin = 16;
    double cardGap = 14;
    double heroRadius = 22;
    double cardRadius = 18;
    double lineGap = 6;
    double pillGap = 6;
    double pillPadding = 10;
    double pillHeight = 26;
    double iconSize = 28;
    double smallIconSize = 14;
    double buttonHeight = 52;
    double buttonRadius = 16;
    double spinnerStroke = 2.5;
    double heroSlide = 10;
    double unselectedOpacity = 0.9;
    double unselectedScale = 0.985;
    int heroChange = 320;
    int textChange = 260;
    int labelChange = 220;
    int cardChange = 220;

    static MembershipRoles light();
    static MembershipRoles dark();

    friend bool operator==(const MembershipRoles &, const MembershipRoles &) = default;
};

} // namespace lanmere
