/*
 * Takes the language from the first locale variable that is set and not empty, so LC_ALL outranks
 * LANG; "ja_JP.UTF-8" is cut at the underscore to "ja".
 */
#include "engine/core/Device.h"

#include <cstdlib>
#include <string_view>

namespace engine {

int deviceLanguage()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        const std::string_view locale = value;
        const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
        return language == "ja" || language == "zh" ? kLanguageJapanese : kLanguageEnglish;
    }
    return kLanguageEnglish;
}

} // namespace engine
