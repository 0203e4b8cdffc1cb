# One static library per source folder, with its unit tests found in the
# mirrored folder under tests/. Sources are globbed so that adding a file
# needs no edit here; CONFIGURE_DEPENDS re-globs on every build.
#
#   zelvi_module(<name> [DEPS libs...] [TEST_DEPS libs...])
#
# Static libraries may depend on each other in cycles (the game's folders do:
# the application object carries the model, the model uses the utilities).
include_guard(GLOBAL)

function(zelvi_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT sources)
    # A folder whose code has not been written yet still makes a library, so
    # that everything that links it builds.
    set(placeholder "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${placeholder}" "// ${name} has no sources yet.\n")
    set(sources "${placeholder}")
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
    gtest_discover_tests(${test_name} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                         PROPERTIES LABELS unit)
  endif()
endfunction()

# Compiles data files into a library as constant bytes, reachable at run time
# through engine::GetEmbeddedFile("path/relative/to/the/project").
function(zelvi_embed target)
  if(NOT ARGN)
    return()
  endif()
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/embedded_${target}")
  set(generated)
  foreach(file IN LISTS ARGN)
    get_filename_component(abs "${file}" ABSOLUTE)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${abs}")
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
  target_link_libraries(${target}_embedded PRIVATE zelvi_options)
  target_include_directories(${target}_embedded PRIVATE ${PROJECT_SOURCE_DIR})
  target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_embedded>)
  target_link_libraries(${target} PUBLIC engine_resources)
endfunction()
