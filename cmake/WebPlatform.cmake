# The libraries of the browser build, built with emscripten by
# scripts/web-deps.sh into ZELVI_WEB_PREFIX, as the same targets the desktop
# build finds on the system. The desktop-only services (fontconfig, libthai,
# threads) are empty targets: the web code beside them does without.
include_guard(GLOBAL)

if(NOT ZELVI_WEB_PREFIX OR NOT EXISTS "${ZELVI_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "ZELVI_WEB_PREFIX must name the prefix scripts/web-deps.sh printed")
endif()
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(ZELVI_BENCHMARKS OFF CACHE BOOL "" FORCE)

function(zelvi_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs "${ZELVI_WEB_PREFIX}/lib/${lib}")
  endforeach()
  set(includes)
  foreach(inc IN LISTS ARG_INCLUDES)
    list(APPEND includes "${ZELVI_WEB_PREFIX}/${inc}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${libs};${ARG_OPTIONS}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

zelvi_web_library(ZelviWeb::zlib LIBS libz.a INCLUDES include)
zelvi_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES include/SDL2 include)
zelvi_web_library(SDL2_image::SDL2_image LIBS libSDL2_image.a INCLUDES include/SDL2 OPTIONS SDL2::SDL2)
zelvi_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES include)
zelvi_web_library(PkgConfig::FREETYPE LIBS libfreetype.a INCLUDES include/freetype2 OPTIONS ZelviWeb::zlib)
zelvi_web_library(PkgConfig::HARFBUZZ LIBS libharfbuzz.a INCLUDES include/harfbuzz OPTIONS PkgConfig::FREETYPE)
zelvi_web_library(ZelviWeb::png LIBS libpng16.a INCLUDES include OPTIONS ZelviWeb::zlib)
zelvi_web_library(PkgConfig::LIBPNG OPTIONS ZelviWeb::png)
# Emscripten's own OpenAL on Web Audio.
zelvi_web_library(PkgConfig::OPENAL OPTIONS -lopenal)
foreach(empty PkgConfig::FONTCONFIG PkgConfig::LIBTHAI PkgConfig::SNDFILE Threads::Threads)
  add_library(${empty} INTERFACE IMPORTED GLOBAL)
endforeach()

# The libc++ of emscripten 3.1.6 has coroutines only as <experimental/coroutine>.
target_include_directories(zelvi_options INTERFACE "${PROJECT_SOURCE_DIR}/web/include")
# That header's traits live in std::experimental, which clang 14 warns about
# for every coroutine; the warning is about the toolchain, not our code.
# Coroutines hand over to each other with tail calls (every current browser
# has them). Only those: clang 14 also turns ordinary last calls into tail
# calls, and then a struct passed by value is copied into the frame the
# tail call has just given up (a text's tint came out wrong that way).
target_compile_options(zelvi_options INTERFACE -fexceptions -mtail-call -fno-optimize-sibling-calls
                       -Wno-deprecated-experimental-coroutine)
target_link_options(zelvi_options INTERFACE -fexceptions -mtail-call)
target_compile_definitions(zelvi_options INTERFACE ZELVI_SINGLE_THREADED=1)
