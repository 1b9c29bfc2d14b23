# The browser build's libraries. fmt and nlohmann-json are header-only and come from Debian's
# headers; only their own folders are put on the include path, so the desktop's C library headers
# never mix with emscripten's. GLFW, WebGL2, OpenAL, IndexedDB and fetch are emscripten's own.
set(CARAMORA_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
foreach(folder fmt nlohmann stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "the web build needs Debian's headers in /usr/include/${folder}")
  endif()
  file(MAKE_DIRECTORY ${CARAMORA_WEB_INCLUDE})
  file(CREATE_LINK /usr/include/${folder} ${CARAMORA_WEB_INCLUDE}/${folder} SYMBOLIC)
endforeach()

add_library(caramora_web_headers INTERFACE)
target_include_directories(caramora_web_headers SYSTEM INTERFACE ${CARAMORA_WEB_INCLUDE})
add_library(fmt::fmt ALIAS caramora_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS caramora_web_headers)
target_compile_definitions(caramora_web_headers INTERFACE FMT_HEADER_ONLY=1)

# The content the site preloads: the shipped data plus the sounds, sprites and fonts our host tools
# generate (scripts/build web builds them first, with the desktop compiler).
set(CARAMORA_WEB_CONTENT "" CACHE PATH "A built content folder (content plus generated sounds and sprites)")
if(NOT IS_DIRECTORY "${CARAMORA_WEB_CONTENT}/Sprites")
  message(FATAL_ERROR "CARAMORA_WEB_CONTENT must name a built content folder; use scripts/build web")
endif()
