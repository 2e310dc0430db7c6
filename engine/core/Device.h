#pragma once

namespace engine {

// Language codes. Saves hold them, so their values are fixed.
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageJapanese = 9;

// The language of the user's locale. Chinese shares the code of Japanese, and any other counts as English.
int deviceLanguage();

} // namespace engine
