// Part of every program in a sanitized build.
#define EXPORTED extern "C" [[gnu::visibility("default")]]

// A finding ends in a signal, like any other crash. The leak checker's guess at the size of a loaded library's
// thread-local block is sometimes wrong, and then it crashes by itself; it finds those blocks without guessing too.
EXPORTED const char* __asan_default_options()
{
    return "abort_on_error=1:intercept_tls_get_addr=0";
}

EXPORTED const char* __ubsan_default_options()
{
    return "abort_on_error=1:print_stacktrace=1";
}

// The GL driver keeps memory in its globals. Were it unloaded with its context, the leak checker would report all of
// that as lost; so no library is ever unloaded.
EXPORTED int dlclose(void*)
{
    return 0;
}
