include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)

# Strict warnings and reproducible floating point for every target of ours.
# No -ffast-math, no -march=native, no contraction: float results (and so seeded
# replays) must be the same on every machine. TEST_CODE: see bwd_sanitize.
function(bwd_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wno-unused-parameter
    -ffp-contract=off -fno-fast-math)
  # GCC 12 at -O3 reports impossible overlaps inside std::string's own copies
  # (-Wrestrict false positives), which would stop the Release build under -Werror.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(BWD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  bwd_sanitize(${target} ${ARGN})
endfunction()

# Source files compiled together in one unity batch, for the libraries and the test
# programs (1: each file alone, as without unity builds).
set(BWD_UNITY_BATCH_SIZE 8 CACHE STRING "Source files compiled together in one unity batch")

# bwd_library(name [NO_UNITY] SOURCES... DEPS...)
#
# A library's files are compiled in unity batches (of eight): the headers they share (the
# standard library's above all) are read and their inline code generated once a batch.
# NO_UNITY compiles each file alone, for a layer whose files give the same names to
# things of their own (in anonymous namespaces), which would clash in one batch.
function(bwd_library name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  bwd_target_defaults(${name})
  if(NOT ARG_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BWD_UNITY_BATCH_SIZE})
  endif()
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()
