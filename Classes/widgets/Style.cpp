/*
 * Routes text to the one TranslateManager, which makes the Label either from finished text or from
 * a key it looks up.
 */
#include "widgets/Style.h"

#include "services/TranslateManager.h"

namespace tamro {

Ref<Label> label(std::string text, int fontSize, Color color, std::string_view font)
{
    return TranslateManager::getInstance()->getLabel(std::move(text), fontSize, color, font);
}

Ref<Label> caption(std::string_view key, int fontSize, Color color, std::string_view font)
{
    return TranslateManager::getInstance()->getTLabel(key, fontSize, color, font);
}

} // namespace tamro
