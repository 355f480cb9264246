// Fontconfig reaches its patterns by offsets, which the leak checker can't follow.
extern "C" [[gnu::weak]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" [[gnu::weak]] const char* __lsan_default_options() {
    return "print_suppressions=0";
}
