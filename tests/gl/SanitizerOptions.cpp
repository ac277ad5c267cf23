// Mesa's driver leaks a few kilobytes per context and is unloaded before the leak check runs, so its
// frames cannot be named in a suppression list. Leak checking stays on for the main test binary.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
