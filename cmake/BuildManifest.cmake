# Writes the build manifest the game reads as its "BuildManifest" text resource: the version, the
# build number and the commit. Run at every build (cmake -P), it rewrites the file only when a value
# changed. The build number is $CARAMORA_BUILD_NUMBER (a CI's counter) or the count of commits.
# In: SOURCE_DIR, VERSION, OUT.
find_package(Git QUIET)
set(commit "unknown")
set(count "0")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=10 HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    set(commit "unknown")
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    set(count "0")
  endif()
endif()
if(DEFINED ENV{CARAMORA_BUILD_NUMBER} AND "$ENV{CARAMORA_BUILD_NUMBER}" MATCHES "^[0-9]+$")
  set(count "$ENV{CARAMORA_BUILD_NUMBER}")
endif()
set(text "{\n  \"version\": \"${VERSION}\",\n  \"buildNumber\": \"${count}\",\n  \"scmCommitId\": \"${commit}\"\n}\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUT} "${text}")
endif()
