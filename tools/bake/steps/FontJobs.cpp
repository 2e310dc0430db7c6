#include "bake/core/Svg.h"
#include "bake/steps/Steps.h"

namespace bake {

void addFontJobs(Plan& plan)
{
    for (const char* name : {"system.ttf", "logotypejp_mp_b_1.1.ttf", "Marker Felt.ttf"})
        plan.addCopy(kLatinFont, Path("fonts") / name);
    plan.addCopy(kChineseFont, "fonts/fallback-cjk.ttc");
    plan.addCopy(kSymbolFont, "fonts/fallback-symbols.ttf");
}

} // namespace bake
