#pragma once

#include <QString>
#include <QtQmlIntegration>

#include "features/contacts/pages/new_contact_page/search_result.h"

namespace lanmere {

// What a search-result tile shows for one result, decided here so the tile only draws it.
// A type other than "user" or "group" is drawn as a channel.
struct SearchResultTileView
{
    Q_GADGET
    QML_VALUE_TYPE(searchResultTileView)
    Q_PROPERTY(QString resultId MEMBER resultId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(bool isUser MEMBER isUser)
    Q_PROPERTY(QString nicknameColor MEMBER nicknameColor)
    Q_PROPERTY(QString emojiStatus MEMBER emojiStatus)
    Q_PROPERTY(QString premiumType MEMBER premiumType)
    Q_PROPERTY(QString badgeGlyph MEMBER badgeGlyph)
    Q_PROPERTY(QString usernameLine MEMBER usernameLine)
    Q_PROPERTY(QString memberLine MEMBER memberLine)
    Q_PROPERTY(QString bio MEMBER bio)
    Q_PROPERTY(bool contactMark READ contactMark)
    Q_PROPERTY(bool pendingMark READ pendingMark)
    Q_PROPERTY(bool addButton READ addButton)
    Q_PROPERTY(bool chevron READ chevron)
    Q_PROPERTY(bool joinButton READ joinButton)
    Q_PROPERTY(QString joinText MEMBER joinText)

public:
    // The controls at the end: the chat button (users) with the contact or pending marker or
    // the add button; a chevron for a group or channel the user is in; else the join button.
    enum class Trailing { Chat, ChatContact, ChatPending, ChatAdd, Chevron, Join };

    QString resultId;
    QString name;
    QString avatar;
    bool isUser = true;
    QString nicknameColor;
    QString emojiStatus;
    QString premiumType; // users only
    QString badgeGlyph;  // on a group's or channel's avatar
    QString usernameLine;
    QString memberLine;
    QString bio;
    Trailing trailing = Trailing::Chat;
    QString joinText;

    bool contactMark() const { return trailing == Trailing::ChatContact; }
    bool pendingMark() const { return trailing == Trailing::ChatPending; }
    bool addButton() const { return trailing == Trailing::ChatAdd; }
    bool chevron() const { return trailing == Trailing::Chevron; }
    bool joinButton() const { return trailing == Trailing::Join; }

    // `canAdd`: the screen offers adding this result as a contact.
    static SearchResultTileView of(const SearchResult &result, bool canAdd);

    friend bool operator==(const SearchResultTileView &, const SearchResultTileView &) = default;
};

} // namespace lanmere
