// The object the test programs' shared precompiled header is made with (see
// tests/CMakeLists.txt); it has no code of its own.
