#pragma once

#include "engine/core/Service.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

// Finds resources by their relative names, and knows the one folder that the game may write to.
class Files : public Service<Files> {
public:
    Files(std::filesystem::path resourceFolder, std::filesystem::path writableFolder);

    const std::filesystem::path& writableFolder() const { return _writableFolder; }

    void addSearchPath(const std::filesystem::path& folder);
    // A relative name is looked for in this sub-folder of every search path before anywhere else: the folder of a
    // language, say. Empty, as it starts, for none.
    void setPreferredFolder(std::filesystem::path folder) { _preferredFolder = std::move(folder); }

    // The file in the first search path that has it. An absolute name stands for itself.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name).has_value(); }
    std::optional<std::string> read(std::string_view name) const;

private:
    std::vector<std::filesystem::path> _searchPaths;
    std::filesystem::path _preferredFolder;
    std::filesystem::path _writableFolder;
};

std::optional<std::string> readFile(const std::filesystem::path& path);

// Whatever happens meanwhile, the file holds either what it held before or all of `bytes`.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same, saying why it failed.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                       std::error_code& error);

} // namespace engine
