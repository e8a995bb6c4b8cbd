/*
 * Turns the announcement channel's messages into the card rows the page draws. cardsOf() walks the
 * newest-first list from its end, so the oldest message becomes the first card, and fills in each
 * card's divider, picture, age and views figure on the way. The current time is passed in rather
 * than read here, so one build measures all its cards against the same moment.
 */
#include "features/chat/pages/channel_page/announcement_card_row.h"

#include <QUrl>

#include <cstdlib>

#include "core/utils/isar_utils.h"
#include "features/chat/providers/timeline_display.h"
#include "shared/utils/relative_age.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

// The row is copied into the variant, so a delegate holds a value of its own and not a reference
// into the model.
QList<DiffListModel<AnnouncementCardRow>::Role> AnnouncementCardRow::roles()
{
    return {{"row", [](const AnnouncementCardRow &row) { return QVariant::fromValue(row); }}};
}

namespace official_announcement {

namespace {

constexpr std::int64_t kViewsBase = 2000;
constexpr std::int64_t kViewsSpread = 8000;

QString oneDecimal(double value, const QString &unit)
{
    return QString::number(value, 'f', 1) + unit;
}

// Through the media images, which load only a web address: anything else reads as no image.
QString imageSourceOf(const MessageItem &message)
{
    if (message.type != MessageItemType::Image || !message.mediaUrl || message.mediaUrl->isEmpty())
        return {};
    return MediaImageProvider::sourceOf(QUrl(*message.mediaUrl)).toString();
}

} // namespace

// Once recentAgeText() gives no text, the local date and time stand in, each part padded to two
// digits: 7 March, 9:05 reads "03/07 09:05".
QString formatTime(const Timestamp &time, const Timestamp &now)
{
    if (std::optional<QString> recent = recentAgeText(time, now))
        return *recent;
    const CivilTime local = time.toLocal();
    return QStringLiteral("%1/%2 %3:%4")
        .arg(local.month, 2, 10, QLatin1Char('0'))
        .arg(local.day, 2, 10, QLatin1Char('0'))
        .arg(local.hour, 2, 10, QLatin1Char('0'))
        .arg(local.minute, 2, 10, QLatin1Char('0'));
}

// The figure rests on the id's hash alone, so rebuilding the cards never changes it. A hash of
// -12345 leaves -4345 after the modulo, 4345 after abs, 6345 with the base, and reads "6.3k".
QString viewsFigure(const QString &messageId)
{
    const std::int64_t hash = fastHash(messageId);
    // |h| mod n without the overflow of negating the smallest value.
    const std::int64_t spread = std::abs(hash % kViewsSpread);
    const std::int64_t views = kViewsBase + spread;
    if (views > 9999)
        return oneDecimal(double(views) / 10000.0, QStringLiteral("万"));
    if (views >= 1000)
        return oneDecimal(double(views) / 1000.0, QStringLiteral("k"));
    return QString::number(views);
}

QList<AnnouncementCardRow> cardsOf(const QList<MessageItem> &newestFirst, const Timestamp &now)
{
    QList<AnnouncementCardRow> cards;
    cards.reserve(newestFirst.size());
    const QDate today = timeline_display::localDate(now);
    QDate previousDay;
    for (qsizetype i = newestFirst.size() - 1; i >= 0; --i) {
        const MessageItem &message = newestFirst.at(i);
        AnnouncementCardRow card;
        card.key = message.id;
        // Taken before the append, so the size is this card's index from the top, counting from 0.
        card.position = int(cards.size());
        const QDate day = timeline_display::localDate(message.createdAt);
        // The first card gets a divider whatever its day; a later one only when its local day
        // differs from the card above.
        if (cards.isEmpty() || day != previousDay)
            card.divider = timeline_display::dateDividerText(day, today);
        previousDay = day;
        card.text = message.content;
        card.imageSource = imageSourceOf(message);
        // Needs imageSource and text set above. A message whose picture was refused has no source
        // and so no rounded top.
        card.imageRoundedTop = !card.imageSource.isEmpty() && card.text.isEmpty();
        card.time = formatTime(message.createdAt, now);
        card.views = viewsFigure(message.id);
        cards.append(std::move(card));
    }
    return cards;
}

} // namespace official_announcement

} // namespace lanmere
