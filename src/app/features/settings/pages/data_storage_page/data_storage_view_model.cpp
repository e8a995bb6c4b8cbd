/*
 * Measures the client's files and clears its caches on a worker pool, and hands option changes to
 * the data storage service. The switches, network rows and section titles come from constant
 * tables, so the methods look an option up by key instead of branching on it. attach() has to run
 * first, because it fills the service, dialog, snack bar and downloads handles the other methods
 * use. The getters read the service's state or the last measured StorageInfo and fall back to
 * defaults while there is none. Service updates, finished measurements and clears all end in
 * changed(), the one signal the bound properties listen to.
 */
#include "features/settings/pages/data_storage_page/data_storage_view_model.h"

#include <QVariantMap>

#include <QCoroFuture>

#include <array>

#include "core/platform/haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/off_thread.h"
#include "core/utils/timestamp.h"
#include "features/chat/services/downloaded_files.h"
#include "features/settings/services/client_storage.h"
#include "shared/utils/file_size_text.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

// Matches the second entry of the button list that confirm() builds, cancel first and the action
// after it; reordering that list means changing this value too.
constexpr int kConfirmButton = 1;

using Switch = bool DataStorageSettings::*;
using Mode = QString DataStorageSettings::*;
using ModeUpdate = void (DataStorageService::*)(const QString &);

// Ties a name the view passes to the service method that stores the option, so setSwitch() needs
// no branch for each one.
struct SwitchField
{
    const char *field;
    Switch value;
    void (DataStorageService::*update)(bool);
};

// A new switch needs an entry here before setSwitch() accepts its name.
constexpr std::array kSwitches{
    SwitchField{"photo", &DataStorageSettings::autoDownloadPhoto, &DataStorageService::updateAutoDownloadPhoto},
    SwitchField{"video", &DataStorageSettings::autoDownloadVideo, &DataStorageService::updateAutoDownloadVideo},
    SwitchField{"file", &DataStorageSettings::autoDownloadFile, &DataStorageService::updateAutoDownloadFile},
    SwitchField{"gallery", &DataStorageSettings::saveToGallery, &DataStorageService::updateSaveToGallery},
};

// The member pointers let networkRows() and modeOptions() read an option, and chooseMode() write
// it, without knowing which network it belongs to.
struct NetworkRow
{
    const char *key;
    const char *title;
    const char *pickerTitle; // nullptr: "Wi-Fi", the same in every language
    Mode value;
    ModeUpdate update;
};

// Table order is the order of the rows on the page, and the key is what the view hands back to
// modeOptions() and chooseMode().
constexpr std::array kNetworkRows{
    NetworkRow{"wifi", "when_using_wifi", nullptr, &DataStorageSettings::wifiDownloadMode,
               &DataStorageService::updateWifiDownloadMode},
    NetworkRow{"mobile", "when_using_mobile", "mobile_network", &DataStorageSettings::mobileDownloadMode,
               &DataStorageService::updateMobileDownloadMode},
    NetworkRow{"roaming", "when_roaming", "roaming", &DataStorageSettings::roamingDownloadMode,
               &DataStorageService::updateRoamingDownloadMode},
};

// Translation ids in picker order. The service receives the translated label and not the id, which
// is why modeOptions() compares labels to find the checked one.
constexpr std::array kModes{"download_all_media", "download_images_only", "download_small_files_only", "no_download"};

// Upper-cased in the view, under "<key>_title".
constexpr std::array kSectionTitles{"storage", "auto_download_media", "network", "save_settings", "data_usage"};

// The result points into the constant table, so it stays valid for the whole run. An unknown key
// gives nullptr, which callers must check before using the row.
const NetworkRow *networkRowOf(const QString &key)
{
    for (const NetworkRow &row : kNetworkRows) {
        if (key == QLatin1String(row.key))
            return &row;
    }
    return nullptr;
}

// With error set, info was never measured and holds only its defaults, so look at error first.
struct ClearOutcome
{
    std::optional<QString> error;
    StorageInfo info;
};

// Takes the roots by value and moves them into the worker's lambda, so the walk does not depend on
// a variable of the caller that may be gone before it ends.
QCoro::Task<StorageInfo> measureOffThread(StorageRoots roots)
{
    QFuture<StorageInfo> walking = runOffThread(client_storage::workerPool(), [roots = std::move(roots)] { return calculateStorage(roots); });
    co_return co_await walking;
}

// Empties the caches off the UI thread, drops the decoded pictures on it, then measures anew.
QCoro::Task<ClearOutcome> clearOffThread(client_storage::CacheFolders folders, StorageRoots roots)
{
    QFuture<std::optional<QString>> clearing
        = runOffThread(client_storage::workerPool(), [folders = std::move(folders)] { return client_storage::clearCaches(folders); });
    ClearOutcome outcome;
    outcome.error = co_await clearing;
    // A failed clear stops here: the decoded pictures stay in memory and nothing is measured
    // again.
    if (outcome.error)
        co_return outcome;
    client_storage::releaseDecodedImages();
    QCoro::Task<StorageInfo> measuring = measureOffThread(std::move(roots));
    outcome.info = co_await std::move(measuring);
    co_return outcome;
}

} // namespace

DataStorageViewModel::DataStorageViewModel(QObject *parent) : ViewModel(parent) {}

DataStorageViewModel::~DataStorageViewModel() = default;

void DataStorageViewModel::attach(ProviderContainer &container)
{
    // Service changes are passed on as changed(), which is why setSwitch() and chooseMode() emit
    // nothing themselves.
    m_service.follow(container, dataStorageProvider, this, [this] { Q_EMIT changed(); });
    m_dialogs = container.read(appDialogsProvider);
    m_snackBar = container.read(appSnackBarProvider);
    m_downloads = container.read(downloadedFilesProvider);
}

void DataStorageViewModel::onInputsReady()
{
    // Needs m_downloads from attach(); without it measure() returns at once and the page stays in
    // its calculating state.
    measure();
}

const DataStorageSettings &DataStorageViewModel::settings() const
{
    // Static because the function returns a reference: a plain local would be gone by the time the
    // caller read it.
    static const DataStorageSettings defaults;
    return m_service.get() ? m_service->state() : defaults;
}

StorageInfo DataStorageViewModel::shownInfo() const
{
    // Before the first result this is a default StorageInfo, so sizes() and barSegments() need no
    // case of their own for it; hasStorageInfo() tells the two apart.
    return m_info.value_or(StorageInfo());
}

QVariant DataStorageViewModel::texts() const
{
    QVariantMap texts = trIds({"data_and_storage", "used_storage_space", "manage_storage_space", "clear_cache",
                               "calculating", "auto_download_hint", "images", "videos", "files", "save_to_gallery",
                               "auto_save_to_gallery", "network_usage_stats", "reset_network_usage", "other_files",
                               "cache", "clear_all_cache", "sent_data", "received_data", "total", "last_reset"});
    for (const char *title : kSectionTitles)
        texts.insert(QLatin1String(title) + QStringLiteral("_title"), trId(title).toUpper());
    return texts;
}

QVariant DataStorageViewModel::sizes() const
{
    const StorageInfo info = shownInfo();
    // The cache is counted on top of totalSize: a totalSize of 700 and a cacheSize of 300 show as
    // 1000 used.
    return QVariantMap{{QStringLiteral("used"), storageSizeText(info.totalSize + info.cacheSize)},
                       {QStringLiteral("images"), storageSizeText(info.imagesSize)},
                       {QStringLiteral("videos"), storageSizeText(info.videosSize)},
                       {QStringLiteral("other"), storageSizeText(info.otherSize)},
                       {QStringLiteral("cache"), storageSizeText(info.cacheSize)}};
}

QVariant DataStorageViewModel::barSegments() const
{
    const StorageInfo info = shownInfo();
    QVariantList segments;
    // Weights leave as doubles, the number type of JavaScript, which holds whole numbers exactly
    // up to 2^53.
    const auto add = [&segments](const char *kind, std::int64_t weight) {
        segments.append(QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kind)},
                                    {QStringLiteral("weight"), double(weight)}});
    };
    for (const auto &[kind, size] : {std::pair{"images", info.imagesSize}, std::pair{"videos", info.videosSize},
                                     std::pair{"other", info.otherSize}, std::pair{"cache", info.cacheSize}}) {
        if (size > 0)
            add(kind, size);
    }
    // Four times what is used: the used part fills a fifth of the bar whenever anything is.
    const std::int64_t used = info.totalSize + info.cacheSize;
    // With images 60 and cache 40, used is 100 and the track 400, so the coloured parts take 100
    // of 500. With nothing used the track still weighs 1, because StorageBar paints nothing when
    // the weights add up to 0.
    add("track", used >= 1 ? 4 * used : 1);
    return segments;
}

QVariantList DataStorageViewModel::networkRows() const
{
    QVariantList rows;
    for (const NetworkRow &row : kNetworkRows) {
        // The mode is shown as stored, without a trId() lookup, so one saved in another language
        // appears in that language.
        rows.append(QVariantMap{
            {QStringLiteral("key"), QString::fromLatin1(row.key)},
            {QStringLiteral("title"), trId(row.title)},
            {QStringLiteral("value"), settings().*row.value},
            {QStringLiteral("pickerTitle"), row.pickerTitle ? trId(row.pickerTitle) : QStringLiteral("Wi-Fi")}});
    }
    return rows;
}

QString DataStorageViewModel::usageText() const
{
    return trId("sent") + QStringLiteral(": ") + storageSizeText(settings().networkUsageSent) + QStringLiteral(" / ")
           + trId("received") + QStringLiteral(": ") + storageSizeText(settings().networkUsageReceived);
}

QVariant DataStorageViewModel::usage() const
{
    const DataStorageSettings &s = settings();
    QString lastReset = trId("never_reset");
    if (s.networkUsageLastReset) {
        // A stored date that does not parse leaves the "never_reset" text in place, the same as no
        // date at all.
        if (const auto at = Timestamp::parseIso8601(s.networkUsageLastReset->toStdString())) {
            const CivilTime day = at->toLocal();
            // Padded to fixed widths, so 7 March 2025 gives 2025-03-07. The day is the local one,
            // which near midnight can differ from the day in the stored text.
            lastReset = QStringLiteral("%1-%2-%3")
                            .arg(day.year, 4, 10, QLatin1Char('0'))
                            .arg(day.month, 2, 10, QLatin1Char('0'))
                            .arg(day.day, 2, 10, QLatin1Char('0'));
        }
    }
    return QVariantMap{{QStringLiteral("sent"), storageSizeText(s.networkUsageSent)},
                       {QStringLiteral("received"), storageSizeText(s.networkUsageReceived)},
                       {QStringLiteral("total"), storageSizeText(s.networkUsageSent + s.networkUsageReceived)},
                       {QStringLiteral("lastReset"), lastReset}};
}

void DataStorageViewModel::setSwitch(const QString &field, bool on)
{
    if (!m_service.get())
        return;
    for (const SwitchField &entry : kSwitches) {
        if (field == QLatin1String(entry.field)) {
            // The click comes only after a match, so an unknown field gives no feedback either.
            Haptics::system().selectionClick();
            (*m_service.get().*entry.update)(on);
            return;
        }
    }
}

QVariantList DataStorageViewModel::modeOptions(const QString &row) const
{
    const NetworkRow *network = networkRowOf(row);
    if (!network)
        return {};
    const QString current = settings().*network->value;
    QVariantList options;
    for (const char *mode : kModes) {
        const QString label = trId(mode);
        options.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("checked"), label == current}});
    }
    return options;
}

// Expects a label from modeOptions() for the same row, since the text goes to the service as
// given.
void DataStorageViewModel::chooseMode(const QString &row, const QString &label)
{
    const NetworkRow *network = networkRowOf(row);
    if (!network || !m_service.get())
        return;
    Haptics::system().selectionClick();
    (*m_service.get().*network->update)(label);
}

void DataStorageViewModel::tapFeedback()
{
    Haptics::system().selectionClick();
}

void DataStorageViewModel::confirmClearCache()
{
    // clearCache() repeats this check, because a clear can begin while a dialog is still open.
    if (m_clearing)
        return;
    confirm("clear_cache", "confirm_clear_cache", "clear", "clearCache", [this] { clearCache(); });
}

void DataStorageViewModel::confirmResetUsage()
{
    confirm("reset_data_stats", "confirm_reset_stats", "reset", "resetUsage", [this] {
        // The service is looked up when the answer arrives, not when the dialog opens; without one
        // there is neither a reset nor a message.
        if (!m_service.get())
            return;
        m_service->resetNetworkUsage();
        m_snackBar->plain(trId("stats_reset"));
    });
}

// The title, message and action are translation ids, while name is only a prefix for the button
// names: "clearCache" gives "clearCacheCancel" and "clearCacheConfirm".
void DataStorageViewModel::confirm(const char *title, const char *message, const char *action, const char *name,
                                   std::function<void()> onConfirm)
{
    if (!m_dialogs)
        return;
    Haptics::system().mediumImpact();
    // Kept in named variables because the buttons are built from raw pointers into them, which
    // must stay valid until the list is complete.
    const QByteArray cancelName = QByteArray(name) + "Cancel", confirmName = QByteArray(name) + "Confirm";
    const int dialog = m_dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), trId(title)},
         {QStringLiteral("message"), trId(message)},
         {QStringLiteral("buttons"),
          QVariantList{appDialogButton(trId("cancel"), "reject", cancelName.constData()),
                       appDialogButton(trId(action), "destructive", confirmName.constData())}}});
    // A 0 from open() counts as no dialog, so there is no answer to wait for and the action does
    // not run.
    if (dialog == 0)
        return;
    // The callback is moved into the lambda because confirm() has returned long before the user
    // answers.
    run(m_dialogs->result(dialog), [onConfirm = std::move(onConfirm)](int answer) {
        if (answer == kConfirmButton)
            onConfirm();
    });
}

void DataStorageViewModel::measure()
{
    if (!m_downloads)
        return;
    // The roots are worked out here, before the work leaves this thread, so the worker never
    // touches m_downloads.
    run(measureOffThread(client_storage::roots(*m_downloads)), [this](StorageInfo info) {
        m_info = info;
        // Nothing sets this back to true: a later measurement belongs to a clear, which the view
        // follows through clearing() instead.
        m_calculating = false;
        Q_EMIT changed();
    });
}

void DataStorageViewModel::clearCache()
{
    if (m_clearing || !m_downloads)
        return;
    // Set before the task starts, so a second confirmed dialog is turned away while this clear
    // runs.
    m_clearing = true;
    Q_EMIT changed();
    run(clearOffThread(client_storage::CacheFolders::current(), client_storage::roots(*m_downloads)),
        [this](ClearOutcome outcome) {
            if (outcome.error) {
                // The earlier figures stay on the page, since a failed clear brings no new ones.
                m_snackBar->plainFailure(QStringLiteral("清除失败: "), *outcome.error);
            } else {
                m_info = outcome.info;
                // A clear brings its own figures, so it also ends the calculating state if the
                // first measurement has not come back yet.
                m_calculating = false;
                m_snackBar->plain(QStringLiteral("缓存已清除"), AppSnackBar::kPlainShownFor);
            }
            // Reset on success and failure alike; otherwise confirmClearCache() would refuse every
            // later attempt.
            m_clearing = false;
            Q_EMIT changed();
        });
}

} // namespace lanmere
