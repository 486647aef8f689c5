// Run-time options of the sanitizer build, built into every program of it. Options in
// the environment (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS,
// TSAN_OPTIONS) still come on top.

extern "C" {

// Leaks are checked at exit; use after return and the initialisation order too.
const char* __asan_default_options() {
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1:"
           "detect_stack_use_after_return=1:strict_string_checks=1";
}

// Only the system libraries' own leaks are suppressed (see the file).
const char* __lsan_default_options() {
    return "suppressions=" BWD_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// The race check (BWD_TSAN): both stacks of a race, with a longer memory of the past
// accesses than the default, so the earlier one is still named.
const char* __tsan_default_options() {
    return "second_deadlock_stack=1:history_size=4:suppressions=" BWD_TSAN_SUPPRESSIONS;
}

}  // extern "C"

// Libraries loaded at run time (Mesa's driver, SDL's and OpenAL Soft's back ends) stay
// loaded: a leak report names a library only while it is mapped, and the suppressions
// go by library names.
extern "C" int dlclose(void*) {
    return 0;
}
