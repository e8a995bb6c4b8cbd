#pragma once

#include "core/state/paged_list_model.h"
#include "features/chat/pages/media_list_page/media_list_row.h"

namespace lanmere {

// The media browser's rows, a page of the server's listing at a time. The page asks for the
// next one by its own rule (near the end of a scroll, or while the rows leave the view
// unfilled), never because a view happened to make its last row.
class MediaPages final : public PagedListModel<MediaListRow>
{
public:
    using PagedListModel<MediaListRow>::PagedListModel;

    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override
    {
        return m_asking && PagedListModel<MediaListRow>::canFetchMore(parent);
    }

    // The next page, unless one is on its way, the last is in or a failed one waits.
    void loadNext()
    {
        m_asking = true;
        fetchMore();
        m_asking = false;
    }

private:
    bool m_asking = false;
};

} // namespace lanmere
