/*
 * Checks which language is chosen for a locale set through the environment.
 */
#include "engine/core/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

TEST(Device, TheLocaleChoosesTheLanguage)
{
    // Chinese is given Japanese too. "jam" begins like "ja" but is another language, so the whole
    // code has to match.
    const std::pair<const char*, int> cases[] = {{"zh_CN.UTF-8", kLanguageJapanese},
                                                 {"ja", kLanguageJapanese},
                                                 {"jam_JM", kLanguageEnglish},
                                                 {"C", kLanguageEnglish}};
    for (const auto& [locale, language] : cases) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(deviceLanguage(), language) << locale;
    }
    // The variable belongs to the process and would reach later tests.
    unsetenv("LC_ALL");
}

} // namespace
} // namespace engine
