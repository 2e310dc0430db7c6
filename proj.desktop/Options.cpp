/*
 * Turns the command line into `Options`, and a window's size into the shape of the picture.
 * `describe` ties the options that take a value to readers, which return the value or throw
 * CLI11's validation error during the parse; `readOptions` passes that on as a `CommandLineError`.
 * The default data folder is looked up after the parse, so a missing home matters only when no
 * folder was named.
 */
#include "proj.desktop/Options.h"

#include "engine/platform/Window.h"
#include "proj.desktop/StartFailure.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace tamro {
namespace fs = std::filesystem;
namespace {

constexpr int kSmallestSide = engine::Window::kSmallestSide;
constexpr int kLargestSide = 8192;

std::optional<int> readSide(std::string_view text)
{
    int side = 0;
    const char* end = text.data() + text.size();
    // The number must fill the text: "800px" stops at the p and is refused. One too big for an int
    // leaves `side` at 0 for the range check.
    const bool whole = std::from_chars(text.data(), end, side).ptr == end;
    return whole && side >= kSmallestSide && side <= kLargestSide ? std::optional(side) : std::nullopt;
}

engine::PixelSize readSize(std::string_view text)
{
    // "720x1280" splits at 3. Without a cross the whole text is read as the width, and the missing
    // height refuses it.
    const std::size_t cross = text.find('x');
    const auto width = readSide(text.substr(0, cross));
    const auto height = cross == std::string_view::npos ? std::nullopt : readSide(text.substr(cross + 1));
    if (!width || !height)
        throw CLI::ValidationError("--size",
                                   fmt::format("expected WxH, each from {} to {}", kSmallestSide, kLargestSide));
    return {*width, *height};
}

std::string readServer(std::string url)
{
    url.erase(url.find_last_not_of('/') + 1);
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        throw CLI::ValidationError("--server", "expected an http:// or https:// address");
    return url;
}

fs::path readFolder(const std::string& text)
{
    // An empty folder is how `readOptions` knows that none was named.
    if (text.empty())
        throw CLI::ValidationError("--data-dir", "expected a folder");
    return fs::absolute(text);
}

fs::path defaultDataFolder()
{
    // The XDG rules ignore a relative path.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        return fs::path(data) / "tamro";
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".local/share/tamro";
    throw StartFailure(StartFailure::Cause::NoHomeFolder, {});
}

void describe(CLI::App& app, Options& options)
{
    const auto add = [&app](const char* name, const char* value, const char* help, auto& field, auto read) {
        const auto store = [&field, read](const std::string& text) { field = read(text); };
        app.add_option_function<std::string>(name, store, help)->type_name(value);
    };
    add("--data-dir", "DIR", "Where the save and the settings are kept (default: ~/.local/share/tamro)",
        options.dataFolder, readFolder);
    add("--size", "WxH", "The window's size (default: 9:16, fitted to the display)", options.size, readSize);
    add("--server", "URL", "The web server's base address (default: a built-in time service)", options.server,
        readServer);
    app.add_flag("--verbose", options.verbose, "Write the diagnostic log, not just warnings and errors");
    app.set_version_flag("--version", "Tamro " TAMRO_VERSION);
}

} // namespace

std::optional<Options> readOptions(int count, const char* const* arguments)
{
    Options options;
    CLI::App app("Tamro, an idle game about a town of rabbits.", "tamro");
    describe(app, options);
    try {
        // `CLI::Success`, thrown for the help and the version, derives from `CLI::ParseError`, so
        // it must be caught first.
        app.parse(count, arguments);
    } catch (const CLI::Success& request) {
        app.exit(request);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw CommandLineError(fmt::format("{} (see --help)", error.what()));
    }
    if (options.dataFolder.empty())
        options.dataFolder = defaultDataFolder();
    return options;
}

engine::Size pictureShape(const std::optional<engine::PixelSize>& window)
{
    constexpr float kHeight = 16;
    constexpr float kPhoneWidth = 9;
    constexpr float kTallPhoneWidth = kHeight * 9 / 19.5f;
    constexpr float kTabletWidth = 12;
    if (!window)
        return {kPhoneWidth, kHeight};
    // 1080x1920 gives 16 * 1080 / 1920 = 9; 1920x1080 gives about 28.4, which is clamped to 12.
    const float width = kHeight * static_cast<float>(window->width) / static_cast<float>(window->height);
    return {std::clamp(width, kTallPhoneWidth, kTabletWidth), kHeight};
}

} // namespace tamro
