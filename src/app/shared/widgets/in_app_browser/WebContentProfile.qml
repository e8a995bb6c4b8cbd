import QtWebEngine

// The profile of the web views that show pages from outside, one per engine (made by
// WebContentPolicy on a view's first use): off the record, so cookies, the cache and page
// storage stay in memory and nothing is written to disk; every download is cancelled before
// it starts.
WebEngineProfile {
    offTheRecord: true
    httpCacheType: WebEngineProfile.MemoryHttpCache
    persistentCookiesPolicy: WebEngineProfile.NoPersistentCookies
    onDownloadRequested: download => download.cancel()
}
