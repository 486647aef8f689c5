include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)

# Strict warnings and reproducible floating point for every target of ours.
# No -ffast-math, no -march=native, no contraction: float results (and so seeded
# replays) must be the same on every machine.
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
  bwd_sanitize(${target})
endfunction()

# bwd_library(name SOURCES... DEPS...)
function(bwd_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  bwd_target_defaults(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()
