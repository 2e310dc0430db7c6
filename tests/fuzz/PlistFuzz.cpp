// A property list: whatever the text, reading it is safe, and what it reads is written so that it reads back the same.
#include "engine/core/Plist.h"
#include "tests/fuzz/Fuzz.h"

using fuzz::require;

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const engine::Value root = engine::parsePlist(fuzz::textOf(data, size));
    if (root.isNull())
        return 0;
    const std::string written = engine::formatPlist(root);
    const engine::Value again = engine::parsePlist(written);
    require(!again.isNull(), "what was written does not read:\n{}", written);
    require(engine::formatPlist(again) == written, "what was written reads otherwise:\n{}", written);
    return 0;
}
