# podem_library(NAME [DEPS targets...])
# One library per source folder: every .cpp directly in the calling folder.
# New files are picked up at build time, so adding a file never needs an edit here.
function(podem_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# podem_tests(NAME DEPS targets...)
# One test executable per tests/<folder>: every *_test.cpp in the calling folder.
function(podem_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE PODEM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             PODEM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Each test carries its executable's name as its label, so a subset can be run by folder (one
  # label only: gtest_discover_tests cannot pass a list of them).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()

# podem_add_subdirectories(): adds every immediate sub-folder that has a CMakeLists.txt,
# so a new tool, benchmark or test folder needs no edit in its parent.
function(podem_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# podem_loadable(LIBRARY MODULE_TARGET FILE_NAME SOURCE): makes the static LIBRARY position
# independent and builds SOURCE with it into the module FILE_NAME.so in the build tree's module
# folder, which the game loads on first use (engine/plugin_module.h).
function(podem_loadable library module_target file_name source)
  set_target_properties(${library} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  add_library(${module_target} MODULE ${source})
  target_link_libraries(${module_target} PRIVATE ${library})
  set_target_properties(${module_target} PROPERTIES OUTPUT_NAME ${file_name} PREFIX ""
                                                    LIBRARY_OUTPUT_DIRECTORY ${PODEM_MODULE_BUILD_DIR})
endfunction()
