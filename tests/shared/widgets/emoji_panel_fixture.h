#pragma once

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include <chrono>
#include <memory>

#include "core/platform/preferences.h"
#include "core/utils/json/json_parse.h"
#include "features/chat/services/emoji_store_catalog.h"
#include "shared/widgets/emoji_picker/emoji_picker_panel_model.h"
#include "support/recording_haptics.h"
#include "support/scoped_env.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"

namespace lanmere::testing {

// The objectName of the panel's cell of that key.
inline QString cellName(const QString &key)
{
    return QStringLiteral("emojiCell_") + key;
}

// The emoji panel in a 380 × 360 host, on the real emoji store service. The fake server keeps
// one record of the collections: a GET answers it as it is when asked (after the next of
// `getDelays`, on the virtual clock), a PUT replaces it. The catalogue is empty, so the
// built-in packs stand in.
struct EmojiPanelFixture
{
    static constexpr const char *storePath = "/api/v1/user/emoji-store";
    static constexpr const char *catalogPath = "/api/v1/user/emoji-store/catalog";

    EmojiPanelFixture()
    {
        EmojiStoreCatalog::resetForTesting();
        useTableOnlyRouter(screen.container);
        record = parsed(R"({"installed_pack_ids":[],"favorite_codes":[],"custom_emojis":[]})");
        screen.backend.setRoute("GET", QString::fromLatin1(storePath), [this](const RecordedRequest &) {
            const std::chrono::milliseconds delay = getDelays.isEmpty() ? std::chrono::milliseconds(0)
                                                                        : getDelays.takeFirst();
            return FakeReply::envelope(0, "ok", record).after(delay);
        });
        screen.backend.setRoute("PUT", QString::fromLatin1(storePath), [this](const RecordedRequest &request) {
            if (request.json && request.json->is_object())
                record = request.json->get_object();
            return FakeReply::envelope(0, "ok");
        });
        screen.backend.setRoute("GET", QString::fromLatin1(catalogPath),
                                FakeReply::envelope(0, "ok", parsed(R"({"list":[]})")));
    }
    ~EmojiPanelFixture() { EmojiStoreCatalog::resetForTesting(); }

    static boost::json::object parsed(std::string_view text)
    {
        return json::parseText(QString::fromUtf8(text.data(), qsizetype(text.size())))->as_object();
    }
    void setRecord(std::string_view text) { record = parsed(text); }

    // Loads the panel and waits for its first load to end.
    bool load()
    {
        if (!screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    color: Theme.pageBackground
    EmojiPickerPanel { objectName: "panel"; anchors.fill: parent }
}
)"))
            return false;
        picks = std::make_unique<QSignalSpy>(screen.find(QStringLiteral("panel")), SIGNAL(selected(QString, bool)));
        screen.settle();
        return model() && model()->loaded();
    }

    EmojiPickerPanelModel *model() const
    {
        return screen.page() ? screen.page()->findChild<EmojiPickerPanelModel *>() : nullptr;
    }
    QStringList tabKeys() const
    {
        QStringList keys;
        for (const EmojiPanelTab &tab : model()->tabList())
            keys.append(tab.key());
        return keys;
    }
    // The picks handed to the host, as "code|animated" or "code|plain".
    QStringList picked() const
    {
        QStringList codes;
        for (const QList<QVariant> &pick : *picks)
            codes.append(pick.at(0).toString() + (pick.at(1).toBool() ? "|animated" : "|plain"));
        return codes;
    }
    // A part of a cell's tile (its badge, its picture), or null.
    QQuickItem *partOfCell(const QString &cellKey, const char *part) const
    {
        QQuickItem *cell = screen.find(QStringLiteral("emojiCell_") + cellKey);
        return cell ? screen.findAll(QString::fromLatin1(part), cell).value(0) : nullptr;
    }
    // The page view shows that tab's page, and the page its cells, in full.
    bool showsPageInFull(int index) const
    {
        auto *pages = screen.find(QStringLiteral("emojiPages"));
        for (QQuickItem *candidate : screen.findAll(QStringLiteral("emojiPage") + QString::number(index), pages)) {
            if (qFuzzyIsNull(candidate->mapToItem(pages, QPointF(0, 0)).x()))
                return candidate->property("model").value<QObject *>() == model()->tabList().at(index).cells;
        }
        return false;
    }
    QString customFolder() const { return QDir(home.path()).filePath(QStringLiteral("Documents/custom_emojis")); }

    QTemporaryDir home;
    ScopedEnv homeEnv{"HOME", home.path().toUtf8()};
    RecordingHaptics haptics;
    ScreenFixture screen{QSize(380, 360)};
    boost::json::object record;
    QList<std::chrono::milliseconds> getDelays;
    std::unique_ptr<QSignalSpy> picks;
};

} // namespace lanmere::testing
