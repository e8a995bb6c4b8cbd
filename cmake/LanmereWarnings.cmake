# Warnings every target of ours builds clean with.
add_library(lanmere_warnings INTERFACE)
target_compile_options(lanmere_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_compile_definitions(lanmere_warnings INTERFACE
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    OPENSSL_API_COMPAT=30000
    OPENSSL_NO_DEPRECATED)
