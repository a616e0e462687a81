# PODEM_SANITIZE: every target built with AddressSanitizer and UndefinedBehaviorSanitizer, any
# fault ending the process (no recovery), with frame pointers so the reports name every frame.
# PODEM_FUZZ: the fuzz targets in fuzz/ linked with libFuzzer and every library instrumented for
# its coverage feedback. Both need clang (configure with CMAKE_CXX_COMPILER=clang++).
option(PODEM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (clang)" OFF)
option(PODEM_FUZZ "Build the fuzz targets with libFuzzer (clang; implies PODEM_SANITIZE)" OFF)

if(PODEM_FUZZ)
  set(PODEM_SANITIZE ON CACHE BOOL "" FORCE)
endif()

if(PODEM_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PODEM_SANITIZE needs clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${sanitizers} -fno-optimize-sibling-calls)
  add_link_options(${sanitizers})
endif()

if(PODEM_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Programs the build itself runs (the asset generator) report leaks as the tests do: allocations a
# system library keeps for the life of the process are not counted.
set(PODEM_BUILD_TOOL_ENV)
if(PODEM_SANITIZE)
  set(PODEM_BUILD_TOOL_ENV ${CMAKE_COMMAND} -E env
      "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/sanitizer_leaks.supp:print_suppressions=0")
endif()
