/*
 * Writes a whole buffer to a file, replacing its contents, and turns failures into one exception;
 * both writeFile overloads share writeBytes.
 */
#include "tools/assetgen/file_output.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace podem::assetgen {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& reason) {
  throw std::runtime_error("cannot write " + path.string() + ": " + reason);
}

void writeBytes(const std::filesystem::path& path, const char* data, std::size_t size) {
  prepareFolderFor(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) fail(path, std::strerror(errno));
  out.write(data, static_cast<std::streamsize>(size));
  // Closing flushes buffered bytes, so an error that appears only then, such as a full disk, is
  // still caught by the check below.
  out.close();
  if (!out) fail(path, std::strerror(errno));
}

}  // namespace

void prepareFolderFor(const std::filesystem::path& path) {
  std::error_code error;
  // A bare file name has an empty parent and needs no folder. An error from is_directory just
  // leads to create_directories, whose own result decides.
  const auto folder = path.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder, error);
    if (error) fail(path, error.message());
  }
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  writeBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void writeFile(const std::filesystem::path& path, std::string_view text) {
  writeBytes(path, text.data(), text.size());
}

}  // namespace podem::assetgen
