// Sanitizer builds only: the leak checker's stop-the-world scan trips over the VM's own threads
// at exit, so this binary runs without it (the rest of the sanitizer stays on).
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
