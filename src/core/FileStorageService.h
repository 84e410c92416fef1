// Whole text files and records kept in files, through the serializer the service was given.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "src/core/ISerializer.h"
#include "src/core/ServiceLocator.h"

namespace mechanova {

// A file that could not be read or written; FileNotFoundError when it does not exist.
class FileStorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class FileNotFoundError : public FileStorageError {
 public:
  using FileStorageError::FileStorageError;
};

class IFileStorageService : public IService {
 public:
  // Creates the folders of `filepath` as needed and replaces the file with the UTF-8 text.
  // The old content stays in place until the new one is complete.
  virtual void Save(const std::string& fileContent, const std::string& filepath) = 0;
  // The whole text of the file.
  virtual std::string Load(const std::string& filepath) = 0;
  virtual const ISerializer& GetSerializer() const = 0;

  // Note the argument order, the reverse of Save(text, path).
  template <engine::Record T>
  void Save(const std::string& filepath, const T& fileContent) {
    Save(GetSerializer().Serialize(fileContent), filepath);
  }
  template <engine::Record T>
  T Load(const std::string& filepath) {
    return GetSerializer().template Deserialize<T>(Load(filepath));
  }
  // The record in a text resource packaged with the game (path without extension, for
  // example "Levels/L3"); FileNotFoundError when there is none.
  template <engine::Record T>
  T LoadFromResource(const std::string& filepath) {
    return GetSerializer().template Deserialize<T>(LoadResourceText(filepath));
  }

 protected:
  static std::string LoadResourceText(const std::string& resourcePath);
};

class FileStorageService final : public IFileStorageService {
 public:
  explicit FileStorageService(std::unique_ptr<ISerializer> serializer)
      : _serializer(std::move(serializer)) {}

  void Save(const std::string& fileContent, const std::string& filepath) override;
  std::string Load(const std::string& filepath) override;
  const ISerializer& GetSerializer() const override { return *_serializer; }

  using IFileStorageService::Load;
  using IFileStorageService::Save;

 private:
  std::unique_ptr<ISerializer> _serializer;
};

// Start-up: registers a FileStorageService with a JsonSerializer as IFileStorageService.
void RegisterFileStorageService();

}  // namespace mechanova
