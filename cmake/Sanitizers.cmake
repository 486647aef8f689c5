# Checked builds.
#
# BWD_SANITIZE: AddressSanitizer (with leak detection) and UndefinedBehaviorSanitizer on
# every target of ours, any report fatal. Meant for its own build folder (build/asan,
# see scripts/test.sh --sanitize).
#
# BWD_FUZZ: clang only. The same sanitizers plus libFuzzer's coverage on every target of
# ours, and the fuzz targets of tests/fuzz built as libFuzzer programs (build/fuzz, see
# tests/fuzz/run.sh).
#
# BWD_TSAN: clang only. ThreadSanitizer on every target of ours, for a race check of
# the threads the game starts (the decode-ahead workers; Mesa's own threads are not
# instrumented). Its own folder (build/tsan); it cannot be combined with the others.
option(BWD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(BWD_FUZZ "Build the libFuzzer targets (clang only; implies the sanitizers)" OFF)

if(BWD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BWD_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ "
                        "-DCMAKE_C_COMPILER=clang")
  endif()
  set(BWD_SANITIZE ON CACHE BOOL "" FORCE)
endif()
option(BWD_TSAN "Build with ThreadSanitizer (clang only)" OFF)
if(BWD_TSAN)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BWD_TSAN needs clang")
  endif()
  if(BWD_SANITIZE)
    message(FATAL_ERROR "BWD_TSAN cannot be combined with BWD_SANITIZE or BWD_FUZZ")
  endif()
endif()

# Float-to-int casts out of range are undefined behaviour too; GCC leaves that check out
# of "undefined", clang has it in.
set(BWD_SANITIZER_FLAGS
  -fsanitize=address,undefined,float-cast-overflow
  -fno-sanitize-recover=all -fno-omit-frame-pointer)
if(BWD_TSAN)
  set(BWD_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()

# bwd_sanitize(target [TEST_CODE]): TEST_CODE for a test program's own code, which no
# fuzzer explores: it goes without libFuzzer's coverage (the game's libraries it links
# keep theirs, for the fuzz targets), which only made it slower to compile and to run.
function(bwd_sanitize target)
  if(NOT BWD_SANITIZE AND NOT BWD_TSAN)
    return()
  endif()
  cmake_parse_arguments(ARG "TEST_CODE" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${BWD_SANITIZER_FLAGS})
  if(BWD_FUZZ AND NOT ARG_TEST_CODE)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE ${BWD_SANITIZER_FLAGS})
    # The run-time options (leak detection, the suppressions of system libraries) are
    # built into every program, so a test run by hand or by CTest's discovery checks
    # the same way as one run by scripts/test.sh.
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitizers/defaults.cpp)
    target_compile_definitions(${target} PRIVATE
      BWD_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp"
      BWD_TSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/sanitizers/tsan.supp")
  endif()
endfunction()
