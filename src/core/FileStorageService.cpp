/*
 * Turns failed file and resource access into exceptions, so callers never get an empty text in
 * place of an error.
 */
#include "src/core/FileStorageService.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/TextResources.h"
#include "src/core/JsonSerializer.h"

namespace mechanova {

void FileStorageService::Save(const std::string& fileContent, const std::string& filepath) {
  if (!engine::WriteTextFileAtomic(filepath, fileContent)) {
    throw FileStorageError("Cannot write file " + filepath);
  }
}

std::string FileStorageService::Load(const std::string& filepath) {
  std::error_code ec;
  // With the error code, a failed check gives false instead of throwing, so a folder or an
  // unreachable path also counts as not found.
  if (!std::filesystem::is_regular_file(filepath, ec)) {
    throw FileNotFoundError("File not found: " + filepath);
  }
  auto text = engine::ReadTextFile(filepath);
  if (!text) throw FileStorageError("Cannot read file " + filepath);
  return *text;
}

std::string IFileStorageService::LoadResourceText(const std::string& resourcePath) {
  auto text = engine::TextResources::Load(resourcePath);
  if (!text) throw FileNotFoundError("Resource not found: " + resourcePath);
  return *text;
}

// Passing false lets a repeated call replace and destroy the earlier service, leaving pointers to
// it dangling.
void RegisterFileStorageService() {
  ServiceLocator::RegisterService<IFileStorageService>(
      std::make_unique<FileStorageService>(std::make_unique<JsonSerializer>()), false);
}

}  // namespace mechanova
