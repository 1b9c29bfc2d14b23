# The browser's platform: fetch for HTTP, IndexedDB under the data folder, and a WebGL2 canvas with
# touch, mouse and keys; the same GL renderer and OpenAL device as the desktop, linked to emscripten's
# own WebGL2 and OpenAL rather than opened at run time.
target_sources(caramora_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FetchHttpClient.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/WebStorage.cpp)
target_link_options(caramora_engine PUBLIC -sFETCH=1 -lidbfs.js)

add_library(caramora_window STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/audio/OpenAlApi.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/audio/OpenAlDevice.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/GlApi.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/SharedLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebCanvas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/render/GlRenderer.cpp
)
target_link_libraries(caramora_window PUBLIC caramora_engine)
target_compile_definitions(caramora_window PRIVATE CARAMORA_MEDIA_LINKED)
target_link_options(caramora_window PUBLIC -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal)
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/render/GlRenderer.cpp
                            ${CMAKE_CURRENT_SOURCE_DIR}/render/Font.cpp PROPERTIES
  COMPILE_OPTIONS "-Wno-missing-field-initializers;-Wno-unused-function;-Wno-sign-compare;-Wno-unused-parameter")
