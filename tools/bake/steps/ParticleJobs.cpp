/*
 * Adds one job for each TOML file in the particles folder, which rewrites it as a property list of
 * the same name.
 */
#include "bake/core/Toml.h"
#include "bake/steps/Steps.h"

namespace bake {

void addParticleJobs(Plan& plan)
{
    for (const auto& source : listFiles(plan.assets / "particles", ".toml")) {
        const std::string name = "particles/" + source.stem().string() + ".plist";
        const Path output = plan.resources / name;
        plan.add({name, {source}, {output}, [=] { writePlist(output, readToml(source)); }});
    }
}

} // namespace bake
