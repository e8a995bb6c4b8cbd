/*
 * Bundles the editor's labels and explanations into one value that QML reads through a single
 * property. The view model makes it anew from the chat's kind, so switching between group and
 * channel wording replaces the whole bundle at once.
 */
#pragma once

#include <QString>
#include <QtQmlIntegration>

namespace lanmere {

// The editor's words for a group or for a channel.
struct GroupEditTexts
{
    Q_GADGET
    QML_VALUE_TYPE(groupEditTexts)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString nameHint MEMBER nameHint)
    Q_PROPERTY(QString typeTitle MEMBER typeTitle)
    Q_PROPERTY(QString publicTitle MEMBER publicTitle)
    Q_PROPERTY(QString publicSubtitle MEMBER publicSubtitle)
    Q_PROPERTY(QString privateTitle MEMBER privateTitle)
    Q_PROPERTY(QString privateSubtitle MEMBER privateSubtitle)
    Q_PROPERTY(QString handleTitle MEMBER handleTitle)
    Q_PROPERTY(QString handleExplanation MEMBER handleExplanation)
    Q_PROPERTY(QString joinTitle MEMBER joinTitle)
    Q_PROPERTY(QString approvalTitle MEMBER approvalTitle)
    Q_PROPERTY(QString approvalSubtitle MEMBER approvalSubtitle)
    Q_PROPERTY(QString deleteTitle MEMBER deleteTitle)
    Q_PROPERTY(QString deleteText MEMBER deleteText)
    Q_PROPERTY(QString cropTitle MEMBER cropTitle)

public:
    // The declaration order matters: of() fills these members by position, so a new one needs its
    // string at the same place in both sets there.
    QString title;
    QString nameHint;
    QString typeTitle;
    QString publicTitle;
    QString publicSubtitle;
    QString privateTitle;
    QString privateSubtitle;
    QString handleTitle;
    QString handleExplanation;
    QString joinTitle;
    QString approvalTitle;
    QString approvalSubtitle;
    QString deleteTitle;
    QString deleteText;
    QString cropTitle;

    static GroupEditTexts of(bool isChannel);

    // Compares member by member, so two bundles built for the same kind of chat are equal.
    friend bool operator==(const GroupEditTexts &, const GroupEditTexts &) = default;
};

} // namespace lanmere
