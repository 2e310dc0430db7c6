/*
 * Passes an address to the system if it begins with one of three schemes, in lower case, and has
 * no space or control character.
 */
#include "engine/net/UrlOpener.h"

#include "engine/core/Log.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <array>

namespace engine {

void UrlOpener::open(const std::string& url)
{
    constexpr std::array kSchemes{"http://", "https://", "market://"};
    const bool knownScheme = std::ranges::any_of(kSchemes, [&](const char* scheme) { return url.starts_with(scheme); });
    // Unsigned, because a UTF-8 byte such as 0xC3 would be negative as a signed char and be
    // refused.
    const bool oneWord = std::ranges::none_of(url, [](unsigned char byte) { return byte <= ' '; });
    if (knownScheme && oneWord)
        launch(url);
    else
        LOG_WARNING("refusing to open the address {}", url);
}

void SystemUrlOpener::launch(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) != 0)
        LOG_WARNING("cannot open {}: {}", url, SDL_GetError());
}

} // namespace engine
