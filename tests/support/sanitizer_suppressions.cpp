// Settings of the sanitizer build of the tests (unused otherwise).
//  - The runtime's __tls_get_addr interceptor (GCC up to 13) can take a malloc'd block that
//    happens to land at one offset for an old glibc's thread-local header; the leak check at
//    exit then crashes on a bogus range. Whether it happens depends on the binary's layout.
//  - SDL's X11 driver opens D-Bus, whose one-time allocations live until the process ends (only
//    the full-screen tests use X11).
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
