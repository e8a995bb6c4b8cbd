#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/settings/providers/data_storage_service.h"
#include "features/settings/services/storage_walk.h"

namespace lanmere {

class AppDialogs;
class AppSnackBar;
class DownloadedFiles;

// How much disk the client's own files take and the clearing of its caches, beside the
// data-and-storage options, which apply at once through the service. The figures are
// measured off the UI thread when the page opens and again after a clear; a result that
// comes back after the page closed is dropped.
class DataStorageViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The page's texts in the current language, by key; section titles upper-cased under
    // "<key>_title".
    Q_PROPERTY(QVariant texts READ texts NOTIFY changed)
    Q_PROPERTY(bool calculating READ calculating NOTIFY changed)
    Q_PROPERTY(bool clearing READ clearing NOTIFY changed)
    Q_PROPERTY(bool hasStorageInfo READ hasStorageInfo NOTIFY changed)
    // Formatted sizes: "used" (documents and cache together), "images", "videos", "other",
    // "cache".
    Q_PROPERTY(QVariant sizes READ sizes NOTIFY changed)
    // The summary bar left to right: {kind, weight} for each kind above 0 ("images", "videos",
    // "other", "cache"), then {kind: "track", weight}.
    Q_PROPERTY(QVariant barSegments READ barSegments NOTIFY changed)
    Q_PROPERTY(bool autoDownloadPhoto READ autoDownloadPhoto NOTIFY changed)
    Q_PROPERTY(bool autoDownloadVideo READ autoDownloadVideo NOTIFY changed)
    Q_PROPERTY(bool autoDownloadFile READ autoDownloadFile NOTIFY changed)
    Q_PROPERTY(bool saveToGallery READ saveToGallery NOTIFY changed)
    // The three network rows ("wifi", "mobile", "roaming"): {key, title, value, pickerTitle}.
    Q_PROPERTY(QVariantList networkRows READ networkRows NOTIFY changed)
    Q_PROPERTY(QString usageText READ usageText NOTIFY changed)
    // The usage sheet: "sent", "received", "total" and "lastReset".
    Q_PROPERTY(QVariant usage READ usage NOTIFY changed)
public:
    explicit DataStorageViewModel(QObject *parent = nullptr);
    ~DataStorageViewModel() override;

    QVariant texts() const;
    bool calculating() const { return m_calculating; }
    bool clearing() const { return m_clearing; }
    bool hasStorageInfo() const { return m_info.has_value(); }
    QVariant sizes() const;
    QVariant barSegments() const;
    bool autoDownloadPhoto() const { return settings().autoDownloadPhoto; }
    bool autoDownloadVideo() const { return settings().autoDownloadVideo; }
    bool autoDownloadFile() const { return settings().autoDownloadFile; }
    bool saveToGallery() const { return settings().saveToGallery; }
    QVariantList networkRows() const;
    QString usageText() const;
    QVariant usage() const;

    // "photo", "video", "file" or "gallery"; anything else changes nothing.
    Q_INVOKABLE void setSwitch(const QString &field, bool on);
    // The picker of a network row: {label, checked} for the four modes in the current
    // language; a stored mode of another language checks none.
    Q_INVOKABLE QVariantList modeOptions(const QString &row) const;
    Q_INVOKABLE void chooseMode(const QString &row, const QString &label);
    // A row's or a sheet's selection click.
    Q_INVOKABLE void tapFeedback();
    // Ask first; "清除" empties the caches, "重置" zeroes the counters.
    Q_INVOKABLE void confirmClearCache();
    Q_INVOKABLE void confirmResetUsage();

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;

private:
    const DataStorageSettings &settings() const;
    StorageInfo shownInfo() const;
    void measure();
    void clearCache();
    // Asks with "取消" and the red `action`; `onConfirm` runs on the latter while the page lives.
    void confirm(const char *title, const char *message, const char *action, const char *name,
                 std::function<void()> onConfirm);

    StateFeed<DataStorageService> m_service;
    std::shared_ptr<AppDialogs> m_dialogs;
    std::shared_ptr<AppSnackBar> m_snackBar;
    std::shared_ptr<DownloadedFiles> m_downloads;
    std::optional<StorageInfo> m_info;
    bool m_calculating = true;
    bool m_clearing = false;
};

} // namespace lanmere
