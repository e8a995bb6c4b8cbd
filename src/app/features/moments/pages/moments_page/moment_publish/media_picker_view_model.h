#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/state/diff_list_model.h"
#include "core/ui/view_model.h"
#include "features/moments/pages/moments_page/media_picker/media_picker_assets.h"
#include "features/moments/pages/moments_page/media_picker/photo_library.h"

class QAbstractItemModel;

namespace lanmere {

// One tile of the picker's grid: the asset, its thumbnail once loaded ("loading", "ready" or
// "failed"), the video badge's length and its 0-based place in the selection (-1: none).
struct PickerTile
{
    Q_GADGET
    QML_VALUE_TYPE(pickerTile)
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(bool isVideo READ isVideo)
    Q_PROPERTY(QString duration MEMBER duration)
    Q_PROPERTY(QUrl thumbnail MEMBER thumbnail)
    Q_PROPERTY(QString thumbnailState MEMBER thumbnailState)
    Q_PROPERTY(int selectionIndex MEMBER selectionIndex)

public:
    PhotoAsset asset;
    QString duration; // "" for a picture
    QUrl thumbnail;
    QString thumbnailState = QStringLiteral("loading");
    int selectionIndex = -1;

    QString id() const { return asset.id; }
    bool isVideo() const { return asset.isVideo; }

    friend bool operator==(const PickerTile &, const PickerTile &) = default;
};

// One row of the album sheet: its cover once loaded, its name, its count and " 项", and
// whether it is the album shown.
struct PickerAlbumRow
{
    Q_GADGET
    QML_VALUE_TYPE(pickerAlbumRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString count MEMBER count)
    Q_PROPERTY(QUrl cover MEMBER cover)
    Q_PROPERTY(bool hasCover READ hasCover)
    Q_PROPERTY(bool current MEMBER current)

public:
    QString id;
    QString name;
    QString count;
    QUrl cover;
    bool current = false;

    bool hasCover() const { return !cover.isEmpty(); }
};

// The moment publish page's gallery: the albums of the asked kind, the current album's first
// 2000 assets as tiles with thumbnails cached by asset id, a numbered selection up to
// `maxCount` that survives album switches, and confirming, which pops the page with the
// selected assets' local files (a temporary copy for one kept only as stored bytes). Closing
// otherwise pops it with nothing.
class MediaPickerViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDark READ isDark WRITE setIsDark NOTIFY inputsChanged)
    Q_PROPERTY(int maxCount READ maxCount WRITE setMaxCount NOTIFY inputsChanged)
    Q_PROPERTY(bool includeVideos READ includeVideos WRITE setIncludeVideos NOTIFY inputsChanged)
    Q_PROPERTY(bool videoOnly READ videoOnly WRITE setVideoOnly NOTIFY inputsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool confirming READ confirming NOTIFY changed)
    Q_PROPERTY(QString albumTitle READ albumTitle NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY inputsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY changed)
    Q_PROPERTY(QList<lanmere::PickerAlbumRow> albums READ albums NOTIFY albumsChanged)
    Q_PROPERTY(QAbstractItemModel *tiles READ tiles CONSTANT)
public:
    static constexpr QSize kThumbnailSize{300, 300};
    static constexpr QSize kCoverSize{120, 120};
    static constexpr int kThumbnailQuality = 85;

    explicit MediaPickerViewModel(QObject *parent = nullptr);
    ~MediaPickerViewModel() override;

    bool isDark() const { return m_isDark; }
    void setIsDark(bool isDark);
    int maxCount() const { return m_maxCount; }
    void setMaxCount(int maxCount);
    bool includeVideos() const { return m_includeVideos; }
    void setIncludeVideos(bool includeVideos);
    bool videoOnly() const { return m_videoOnly; }
    void setVideoOnly(bool videoOnly);

    bool loading() const { return m_loading; }
    bool confirming() const { return m_confirming; }
    QString albumTitle() const;
    QString emptyText() const;
    bool isEmpty() const;
    int selectedCount() const { return int(m_selected.size()); }
    QString confirmText() const;
    QList<PickerAlbumRow> albums() const;
    QAbstractItemModel *tiles() { return &m_tiles; }
    const QList<PickerTile> &tileRows() const { return m_tiles.items(); }
    // The selected assets' ids in selection order.
    QStringList selectedIds() const;
    PhotoLibrary::MediaKind kind() const;

    // A tile built for the first time asks for its thumbnail (once per asset for the page).
    Q_INVOKABLE void loadThumbnail(const QString &assetId);
    Q_INVOKABLE void toggleSelect(const QString &assetId);
    // The album sheet opens: counts and covers not known yet are asked for.
    Q_INVOKABLE void albumSheetOpening();
    Q_INVOKABLE void chooseAlbum(const QString &albumId);
    Q_INVOKABLE void confirm();
    // The close button: no result.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void inputsChanged();
    void changed();
    void albumsChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    QCoro::Task<> loadAlbums();
    QCoro::Task<> switchAlbum(PhotoAlbum album);
    QCoro::Task<> loadCover(PhotoAlbum album);
    QCoro::Task<> confirmSelection();
    // The asset's thumbnail of that size as a file of the page's folder; nothing when none came.
    QCoro::Task<std::optional<QUrl>> thumbnailFile(PhotoAsset asset, QSize size);
    PickerTile tileOf(const PhotoAsset &asset, const QStringList &selected) const;
    void rebuildTiles();

    bool m_isDark = false;
    int m_maxCount = 9;
    bool m_includeVideos = false;
    bool m_videoOnly = false;
    bool m_loading = true;
    bool m_confirming = false;
    std::shared_ptr<PhotoLibrary> m_library;
    std::unique_ptr<MediaPickerAssets> m_assets;
    QList<PhotoAlbum> m_albums;
    QHash<QString, int> m_counts;   // album id → assets, once counted
    QHash<QString, QUrl> m_covers;  // album id → cover file
    QList<PhotoAsset> m_selected;
    QHash<QString, QUrl> m_thumbnailCache; // asset id → thumbnail file
    QSet<QString> m_failedThumbnails; // asset ids whose thumbnail could not be made
    std::unique_ptr<QTemporaryDir> m_thumbnailFolder;
    DiffListModel<PickerTile> m_tiles;
};

} // namespace lanmere
