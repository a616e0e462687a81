// writeFile: writes a finished asset to disk in one go, creating its folder first. Every writer of the
// asset builder goes through it, so a folder that cannot be made or a file that cannot be written
// always ends in the same clear error: the path and the system's reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace podem::assetgen {

// Throws std::runtime_error "cannot write <path>: <reason>".
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void writeFile(const std::filesystem::path& path, std::string_view text);
// Creates the folder that will hold `path`; throws like writeFile.
void prepareFolderFor(const std::filesystem::path& path);

}  // namespace podem::assetgen
