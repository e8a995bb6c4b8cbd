# Deployment settings. Each is a cache variable so a build can point elsewhere without
# touching code; the running client may still override the server through its environment.
set(LANMERE_DEFAULT_SERVER_URL "https://api.lanmere.app" CACHE STRING
    "API server the client starts with: an https URL without a path or trailing slash")

configure_file(${CMAKE_CURRENT_LIST_DIR}/lanmere_build_config.h.in
    ${CMAKE_BINARY_DIR}/generated/lanmere_build_config.h @ONLY)
