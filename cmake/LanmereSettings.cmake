# Deployment settings. Each is a cache variable so a build can point elsewhere without
# touching code; the running client may still override the server through its environment.
set(LANMERE_DEFAULT_SERVER_URL "https://api.lanmere.app" CACHE STRING
    "API server the client starts with: an https URL without a path or trailing slash")

# Short channel links: sharing a channel with a public handle puts this prefix before it.
# Empty: a channel is shared by its invite link, since a bare handle is no link.
set(LANMERE_CHANNEL_LINK_PREFIX "" CACHE STRING
    "Host part of short channel links, ending in a slash (shared as <prefix><handle>), or empty")

# A development server's address that stale moment media may still carry; the notifications
# page puts the current server in its place. Empty: nothing is replaced.
set(LANMERE_DEV_MEDIA_PREFIX "" CACHE STRING
    "Address of a development server to re-base moment media URLs from (scheme, host and port), or empty")

# Public map services a shared location is shown with; only https addresses are used.
set(LANMERE_STATIC_MAP_URL "https://staticmap.openstreetmap.de/staticmap.php" CACHE STRING
    "Static-map service of location previews (query keys center, zoom, size, maptype, markers): an https URL without a query")
set(LANMERE_WEB_MAP_URL "https://www.google.com/maps" CACHE STRING
    "Web map that opens a location, given ?q=<latitude>,<longitude>: an https URL without a query")

# Customer support as the help page offers it: copied to the clipboard, never opened.
set(LANMERE_SUPPORT_ACCOUNT "800012345" CACHE STRING
    "Support account number the help page copies (QQ)")
set(LANMERE_SUPPORT_URL "https://support.lanmere.app" CACHE STRING
    "Online-support link the help page copies")

# Group and channel handles the settings editor calls taken, besides admin, test and official.
set(LANMERE_RESERVED_HANDLES "" CACHE STRING
    "Further reserved group and channel handles: words separated by commas, compared without case")

# Server discovery: where the encrypted list of server nodes lies, and the key and IV it is
# encrypted with (AES-256-CBC). They must equal the operator's values.
set(LANMERE_NODE_LIST_HOST "nodes.lanmere.app" CACHE STRING
    "Object-storage host serving the server-node list at https://<host>/orrin/nodes.enc")
set(LANMERE_NODE_LIST_KEY "Pl4nkRover#Mosaic7Tundra$Beet906" CACHE STRING
    "Key of the server-node list: 32 characters, used as their UTF-8 bytes")
set(LANMERE_NODE_LIST_IV "Fennel&Quartz719" CACHE STRING
    "Initialisation vector of the server-node list: 16 characters, used as their UTF-8 bytes")
string(LENGTH "${LANMERE_NODE_LIST_KEY}" _lanmere_key_length)
string(LENGTH "${LANMERE_NODE_LIST_IV}" _lanmere_iv_length)
if(NOT _lanmere_key_length EQUAL 32 OR NOT _lanmere_iv_length EQUAL 16)
    message(FATAL_ERROR "LANMERE_NODE_LIST_KEY needs 32 characters and LANMERE_NODE_LIST_IV 16")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/lanmere_build_config.h.in
    ${CMAKE_BINARY_DIR}/generated/lanmere_build_config.h @ONLY)
