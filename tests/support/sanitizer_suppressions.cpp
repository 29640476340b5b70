// Leaks the sanitizer build is not to report: SDL's X11 driver opens D-Bus, whose one-time
// allocations live until the process ends (only the full-screen tests use X11).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
