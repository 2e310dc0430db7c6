#include "tests/state/FileFaults.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>

namespace test {

OnOpeningPlainFile::OnOpeningPlainFile(std::string suffix, std::function<void()> happening)
{
    _suffix = std::move(suffix);
    _happening = std::move(happening);
}

OnOpeningPlainFile::~OnOpeningPlainFile()
{
    _happening = nullptr;
}

void OnOpeningPlainFile::beforeOpening(std::string_view path)
{
    if (_happening && path.ends_with(_suffix))
        std::exchange(_happening, nullptr)();
}

bool RenameFaults::fails(unsigned int flags)
{
    if (!_on || (_error == kNoRefusing && (flags & RENAME_NOREPLACE) == 0))
        return false;
    errno = _error == kNoRefusing ? EINVAL : _error;
    return true;
}

} // namespace test

// The game's own code calls these, and finds them here before the C library's: the stand-ins are not exported, so the
// libraries that the game uses still call the C library's own.
namespace {

template <class Call>
Call next(const char* name)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The C library's headers name the parameters with names reserved to it.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int open(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(rest, int) : 0;
    va_end(rest);
    test::OnOpeningPlainFile::beforeOpening(path);
    static const auto open = next<int (*)(const char*, int, ...)>("open");
    return open(path, flags, mode);
}

// The same call, under the name that code built for large files uses.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    if (test::RenameFaults::fails(flags))
        return -1;
    static const auto renameat2 = next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return renameat2(fromFolder, from, toFolder, to, flags);
}
