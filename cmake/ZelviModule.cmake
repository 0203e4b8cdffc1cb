# One static library per source folder, with its unit tests found in the
# mirrored folder under tests/. Sources are globbed so that adding a file
# needs no edit here; CONFIGURE_DEPENDS re-globs on every build.
#
#   zelvi_module(<name> [DEPS libs...] [TEST_DEPS libs...] [DESKTOP_ONLY files...])
#
# A folder without sources compiles nothing: its name stands for the
# libraries it depends on (an interface target), so what lists it still
# links until its code is written. Folders depend one way: list in
# DEPS only folders below this one; zelvi_check_layers rejects a loop.
include_guard(GLOBAL)

function(zelvi_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS;DESKTOP_ONLY" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set_property(GLOBAL APPEND PROPERTY ZELVI_MODULES ${name})
  set_property(GLOBAL PROPERTY ZELVI_MODULE_DIR_${name} "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL PROPERTY ZELVI_MODULE_DEPS_${name} ${ARG_DEPS})
  # A platform's own code lives in a web/ folder beside the code it replaces:
  # in the browser build web/X.cpp takes the place of X.cpp; elsewhere web/
  # is left out.
  set(kept)
  foreach(file IN LISTS sources)
    get_filename_component(dir "${file}" DIRECTORY)
    get_filename_component(fname "${file}" NAME)
    if(dir MATCHES "/web$")
      if(EMSCRIPTEN)
        list(APPEND kept "${file}")
      endif()
    elseif(EMSCRIPTEN AND fname IN_LIST ARG_DESKTOP_ONLY)
      # Code of the desktop alone (DESKTOP_ONLY files...), left out.
    elseif(NOT (EMSCRIPTEN AND EXISTS "${dir}/web/${fname}"))
      list(APPEND kept "${file}")
    endif()
  endforeach()
  set(sources ${kept})
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC zelvi_options ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)

  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(test_dir "${PROJECT_SOURCE_DIR}/tests/${rel}")
  file(GLOB test_sources CONFIGURE_DEPENDS "${test_dir}/*.cpp" "${test_dir}/*.h")
  if(test_sources AND BUILD_TESTING)
    set(test_name test_${name})
    add_executable(${test_name} ${test_sources})
    target_link_libraries(${test_name} PRIVATE ${name} ${ARG_TEST_DEPS}
                          zelvi_test_support GTest::gtest GTest::gmock)
    if(TARGET zelvi_test_headers)
      target_precompile_headers(${test_name} REUSE_FROM zelvi_test_headers)
    endif()
    gtest_discover_tests(${test_name} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                         PROPERTIES LABELS unit
                         # Sound goes to OpenAL Soft's null output: tests
                         # never need or touch a sound card.
                         ENVIRONMENT ALSOFT_DRIVERS=null)
  endif()
endfunction()

# Fails the configure when the folders under `root` (a folder of the project,
# "game") include each other in a loop, or when the DEPS of their modules do:
# a folder may include only folders below it. scripts/include-graph.sh prints
# the same graph.
function(zelvi_check_layers root)
  file(GLOB folders LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/${root}/*")
  set(nodes)
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${folder}")
      continue()
    endif()
    get_filename_component(leaf "${folder}" NAME)
    set(node "${root}/${leaf}")
    list(APPEND nodes "${node}")
    file(GLOB_RECURSE files "${folder}/*.cpp" "${folder}/*.h")
    set(edges)
    foreach(file IN LISTS files)
      file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"${root}/[A-Za-z0-9_]+/")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE ".*\"(${root}/[A-Za-z0-9_]+)/.*" "\\1" target "${line}")
        if(NOT target STREQUAL node)
          list(APPEND edges "${target}")
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES edges)
    set(_zelvi_includes_${node} "${edges}")
  endforeach()
  foreach(node IN LISTS nodes)
    _zelvi_visit_layer("${node}" "" "include")
  endforeach()

  # The same for the DEPS lists, between the modules made from those folders.
  get_property(modules GLOBAL PROPERTY ZELVI_MODULES)
  set(game_modules)
  foreach(module IN LISTS modules)
    get_property(dir GLOBAL PROPERTY ZELVI_MODULE_DIR_${module})
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
    if(rel MATCHES "^${root}/")
      list(APPEND game_modules ${module})
    endif()
  endforeach()
  foreach(module IN LISTS game_modules)
    get_property(deps GLOBAL PROPERTY ZELVI_MODULE_DEPS_${module})
    set(edges)
    foreach(dep IN LISTS deps)
      if(dep IN_LIST game_modules)
        list(APPEND edges ${dep})
      endif()
    endforeach()
    set(_zelvi_includes_${module} "${edges}")
  endforeach()
  foreach(module IN LISTS game_modules)
    _zelvi_visit_layer("${module}" "" "DEPS")
  endforeach()
endfunction()

# Depth-first walk from node; path holds the nodes above it on the walk.
# The _zelvi_includes_* variables of the caller's scope are visible here.
function(_zelvi_visit_layer node path kind)
  if(node IN_LIST path)
    list(FIND path "${node}" at)
    list(SUBLIST path ${at} -1 loop)
    list(APPEND loop "${node}")
    list(JOIN loop " -> " text)
    message(FATAL_ERROR "Folders depend on each other in a loop (${kind}): ${text}\n"
                        "Move what both need into a folder below them, or hand it up through an interface.")
  endif()
  get_property(done GLOBAL PROPERTY _zelvi_layer_done_${kind}_${node})
  if(done)
    return()
  endif()
  list(APPEND path "${node}")
  foreach(next IN LISTS _zelvi_includes_${node})
    _zelvi_visit_layer("${next}" "${path}" "${kind}")
  endforeach()
  set_property(GLOBAL PROPERTY _zelvi_layer_done_${kind}_${node} TRUE)
endfunction()

# Compiles data files into a library as constant bytes, reachable at run time
# through engine::GetEmbeddedFile("path/relative/to/the/project").
#
#   zelvi_embed(<target> files... [NAMED name file name file...])
#
# Files outside the project (licence texts the build machine's packages
# install) go after NAMED, each with the path it is reached by.
function(zelvi_embed target)
  cmake_parse_arguments(ARG "" "" "NAMED" ${ARGN})
  set(pairs)
  foreach(file IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(abs "${file}" ABSOLUTE)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${abs}")
    list(APPEND pairs "${rel}" "${abs}")
  endforeach()
  list(APPEND pairs ${ARG_NAMED})
  if(NOT pairs)
    return()
  endif()
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/embedded_${target}")
  set(generated)
  list(LENGTH pairs count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET pairs ${i} rel)
    list(GET pairs ${j} abs)
    string(MAKE_C_IDENTIFIER "${rel}" ident)
    set(cpp "${out_dir}/${ident}.cpp")
    add_custom_command(
      OUTPUT "${cpp}"
      COMMAND ${CMAKE_COMMAND} -DINPUT=${abs} -DOUTPUT=${cpp} -DPATH=${rel}
              -DIDENT=${ident} -P "${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake"
      DEPENDS "${abs}" "${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake"
      COMMENT "Embedding ${rel}" VERBATIM)
    list(APPEND generated "${cpp}")
  endforeach()
  # Registrations are static objects that nothing references by name; in a
  # static library the linker would drop them, so their object files go
  # straight onto the link line of everything that uses the target.
  add_library(${target}_embedded OBJECT ${generated})
  # The generated files are short and all alike: one unit for all of them.
  set_target_properties(${target}_embedded PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
  target_link_libraries(${target}_embedded PRIVATE zelvi_options)
  target_include_directories(${target}_embedded PRIVATE ${PROJECT_SOURCE_DIR})
  target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_embedded>)
  target_link_libraries(${target} PUBLIC engine_resources)
endfunction()
