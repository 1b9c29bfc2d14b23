# The desktop HTTP client, built on libcurl's multi interface.
find_package(CURL REQUIRED)
target_sources(caramora_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CurlHttpClient.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/CurlPlatformHttp.cpp)
target_link_libraries(caramora_engine PUBLIC CURL::libcurl)
