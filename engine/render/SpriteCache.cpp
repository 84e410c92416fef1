/*
 * Turns SVG assets into sprites, looking first in memory, then in a raster file on disk, and
 * rasterising the drawing last. Load builds one key for the memory map and a stricter one, with
 * the drawing's size and write time, that ReadCache must find in the file. On a miss Rasterise
 * fills the Entry and WriteCache stores it; either way the Entry becomes a texture and a sprite.
 * The map and the counters are shared by all calls with no lock, so callers must not overlap.
 */
#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <system_error>

#include "engine/platform/Guid.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'M', 'N', 'R', 'C'};
// ReadCache rejects other values, so raising this makes old entries be rasterised again and
// overwritten. Raise it when the layout or the way of rasterising changes.
constexpr uint32_t kFormat = 1;

struct CacheState {
  std::map<std::string, std::shared_ptr<Sprite>> sprites;  // by "path@ppu"
  SpriteCache::Stats stats;
};

CacheState& State() {
  static CacheState state;
  return state;
}

// "Art/Parts/Ball.svg" and "Art/Parts/Ball" name the same sprite.
std::string Normalise(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0)
    path.resize(path.size() - 4);
  while (!path.empty() && path.front() == '/') path.erase(path.begin());
  return path;
}

// Only names the disk file. ReadCache compares the whole key, so two sprites with the same hash
// just replace each other's entry.
uint64_t Fnv1a(std::string_view text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// An SVG length in CSS pixels (the user unit); 0 for what cannot be read (percentages).
float ParseLength(const char* text) {
  if (!text || !*text) return 0;
  // from_chars, not strtof: the drawing's numbers have a dot whatever the process locale says.
  const char* last = text + std::strlen(text);
  float value = 0;
  auto [end, ec] = std::from_chars(text, last, value);
  // Written as a negation so that NaN, which from_chars can parse, is refused as well.
  if (ec != std::errc() || !(value > 0)) return 0;
  // What follows the number is the unit: "72pt" leaves "pt" and gives 72 * 96 / 72 = 96.
  std::string unit(end);
  unit.erase(std::remove_if(unit.begin(), unit.end(), ::isspace), unit.end());
  if (unit.empty() || unit == "px") return value;
  if (unit == "pt") return value * 96.0f / 72.0f;
  if (unit == "pc") return value * 16.0f;
  if (unit == "in") return value * 96.0f;
  if (unit == "cm") return value * 96.0f / 2.54f;
  if (unit == "mm") return value * 96.0f / 25.4f;
  return 0;
}

// The drawing's size in user units: width and height, else the viewBox.
bool SvgSize(const std::string& text, glm::vec2& size) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return false;
  pugi::xml_node svg = doc.child("svg");
  if (!svg) return false;
  float w = ParseLength(svg.attribute("width").value());
  float h = ParseLength(svg.attribute("height").value());
  float box[4] = {0, 0, 0, 0};
  if (const char* vb = svg.attribute("viewBox").value(); *vb) {
    std::string s(vb);
    std::replace(s.begin(), s.end(), ',', ' ');
    const char* p = s.c_str();
    const char* last = p + s.size();
    // The width and height are the third and fourth numbers. A number that cannot be read ends the
    // loop and leaves the rest at 0.
    for (float& v : box) {
      while (p < last && std::isspace(static_cast<unsigned char>(*p))) ++p;
      // from_chars does not accept a leading plus sign.
      if (p < last && *p == '+') ++p;
      auto [end, ec] = std::from_chars(p, last, v);
      if (ec != std::errc()) break;
      p = end;
    }
  }
  if (w <= 0 && h <= 0) {
    w = box[2], h = box[3];
  } else if (w <= 0 && box[3] > 0) {
    // A single given side takes the other from the viewBox's proportions: height 50 with a 200 x
    // 100 box gives width 100.
    w = h * box[2] / box[3];
  } else if (h <= 0 && box[2] > 0) {
    h = w * box[3] / box[2];
  }
  if (!(w > 0 && h > 0)) return false;
  size = {w, h};
  return true;
}

// Holds the world size beside the pixel size because neither follows exactly from the other once
// the raster is rounded or capped.
struct Entry {
  glm::vec2 size{0};
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// Writes the value's raw bytes, so T must be trivially copyable, and the file keeps this machine's
// byte order.
template <class T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}
template <class T>
bool Take(std::ifstream& in, T& value) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(T)));
}

// Reads the fields in the order WriteCache puts them. The entry may be partly filled on false; a
// successful Rasterise overwrites all of it.
bool ReadCache(const fs::path& file, const std::string& key, Entry& entry) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  char magic[4];
  uint32_t format = 0, keyLength = 0;
  if (!in.read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return false;
  // The length is bounded before the string is allocated, so a damaged file cannot ask for
  // gigabytes.
  if (!Take(in, format) || format != kFormat || !Take(in, keyLength) || keyLength > 4096) {
    return false;
  }
  std::string stored(keyLength, '\0');
  if (!in.read(stored.data(), keyLength) || stored != key) return false;
  uint32_t w = 0, h = 0;
  if (!Take(in, entry.size.x) || !Take(in, entry.size.y) || !Take(in, w) || !Take(in, h)) {
    return false;
  }
  // Bounds the pixel buffer in the same way before the resize below.
  if (w == 0 || h == 0 || w > Sprite::kMaxRasterSide || h > Sprite::kMaxRasterSide) return false;
  entry.width = static_cast<int>(w);
  entry.height = static_cast<int>(h);
  entry.pixels.resize(static_cast<size_t>(w) * h * 4);
  if (!in.read(reinterpret_cast<char*>(entry.pixels.data()),
               static_cast<std::streamsize>(entry.pixels.size()))) {
    return false;
  }
  // Bytes left over mean the file is not exactly one entry.
  return in.peek() == std::char_traits<char>::eof();
}

void WriteCache(const fs::path& file, const std::string& key, const Entry& entry) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::string header(kMagic, 4);
  Put(header, kFormat);
  Put(header, static_cast<uint32_t>(key.size()));
  header += key;
  Put(header, entry.size.x);
  Put(header, entry.size.y);
  Put(header, static_cast<uint32_t>(entry.width));
  Put(header, static_cast<uint32_t>(entry.height));
  // Through a temporary name, so a crash never leaves half an entry under the real name.
  fs::path temp = file;
  // The unique part keeps two processes from writing to the same temporary file, and staying in
  // the same folder keeps the rename within one file system.
  temp += "." + Guid::NewGuid() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(entry.pixels.data()),
              static_cast<std::streamsize>(entry.pixels.size()));
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      // Just a warning, because the caller still has the pixels in memory and can go on.
      Log::Warning("Cannot write the raster cache entry " + file.string());
      return;
    }
  }
  // The inner block has closed the stream by now; Windows may refuse to rename an open file.
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    Log::Warning("Cannot write the raster cache entry " + file.string());
  }
}

bool Rasterise(const fs::path& file, float pixelsPerUnit, Entry& entry) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty() || !SvgSize(text, entry.size)) {
    Log::Error("Not a readable SVG drawing: " + file.string());
    return false;
  }
  entry.size /= Sprite::kSvgUnitsPerWorldUnit;
  float w = std::max(1.0f, entry.size.x * pixelsPerUnit);
  float h = std::max(1.0f, entry.size.y * pixelsPerUnit);
  // Shrinks both sides by one factor. 60 x 30 world units at 150 would be 9000 x 4500 and become
  // 4096 x 2048, while entry.size stays 60 x 30, so the sprite keeps its world size at a lower
  // resolution.
  float fit = std::min(1.0f, Sprite::kMaxRasterSide / std::max(w, h));
  int width = std::max(1, static_cast<int>(std::lround(w * fit)));
  int height = std::max(1, static_cast<int>(std::lround(h * fit)));
  // The stream reads straight from text without copying it, so text must outlive the load. The SVG
  // loader leaves the stream open, hence the close below.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    Log::Error("Cannot rasterise " + file.string() + ": " + IMG_GetError());
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) {
    Log::Error("Cannot rasterise " + file.string() + ": " + SDL_GetError());
    return false;
  }
  // Taken from the surface, since the loader may settle on a slightly different size than
  // requested.
  entry.width = rgba->w;
  entry.height = rgba->h;
  entry.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Rows are copied one at a time because the surface's pitch may exceed width * 4, while
  // entry.pixels has no gaps.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&entry.pixels[static_cast<size_t>(y) * rgba->w * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

std::shared_ptr<Sprite> SpriteCache::Load(const std::string& path, float pixelsPerUnit) {
  auto& state = State();
  // Catches zero, negative values and NaN.
  if (!(pixelsPerUnit > 0)) pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
  std::string asset = Normalise(path);
  char ppuDigits[32];
  const std::string ppu(ppuDigits,
                        std::to_chars(ppuDigits, ppuDigits + sizeof ppuDigits, pixelsPerUnit).ptr);
  std::string memoryKey = asset + "@" + ppu;
  // A hit does not look at the file, so a changed drawing is noticed only after ClearMemory or in
  // a new run.
  if (auto found = state.sprites.find(memoryKey); found != state.sprites.end()) {
    ++state.stats.memoryHits;
    return found->second;
  }
  auto file = Paths::FindAsset(asset + ".svg");
  if (!file) {
    // Failures are counted but not remembered, so the next call searches again.
    ++state.stats.failures;
    Log::Error("Sprite not found: " + path);
    return nullptr;
  }
  std::error_code ec;
  auto bytes = fs::file_size(*file, ec);
  auto stamp = fs::last_write_time(*file, ec).time_since_epoch().count();
  // An edited drawing changes its size or write time, which makes the stored key differ and forces
  // a new raster.
  std::string key = asset + "|" + std::to_string(bytes) + "|" + std::to_string(stamp) + "|" + ppu;
  char name[32];
  // Hashes the key without size and time, so the new raster of an edited drawing replaces the old
  // file instead of piling up beside it.
  std::snprintf(name, sizeof name, "%016llx.raster",
                static_cast<unsigned long long>(Fnv1a(memoryKey)));
  fs::path cacheFile = DiskFolder() / name;

  Entry entry;
  if (ReadCache(cacheFile, key, entry)) {
    ++state.stats.diskHits;
  } else {
    if (!Rasterise(*file, pixelsPerUnit, entry)) {
      ++state.stats.failures;
      return nullptr;
    }
    ++state.stats.rasterised;
    WriteCache(cacheFile, key, entry);
  }
  std::string spriteName = fs::path(asset).filename().string();
  auto texture =
      Texture::FromPixels(entry.width, entry.height, std::move(entry.pixels), spriteName);
  auto sprite =
      std::make_shared<Sprite>(std::move(texture), spriteName, entry.size, glm::vec2(0.5f, 0.5f));
  // Set through friendship after construction, as the constructor takes no path.
  sprite->_path = asset;
  state.sprites.emplace(memoryKey, sprite);
  return sprite;
}

std::vector<std::string> SpriteCache::List(const std::string& folder) {
  std::vector<std::string> out;
  std::string base = Normalise(folder);
  for (const auto& root : Paths::AssetRoots()) {
    std::error_code ec;
    fs::path dir = root / base;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".svg") continue;
      // Relative to the root and without ".svg", so each result can be passed straight to Load.
      out.push_back(Normalise(fs::relative(it->path(), root, ec).generic_string()));
    }
  }
  std::sort(out.begin(), out.end());
  // An asset present under several roots is listed once; unique needs the sort before it, as it
  // drops only neighbouring duplicates.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

size_t SpriteCache::Preload(const std::string& folder) {
  size_t loaded = 0;
  for (const auto& path : List(folder)) {
    // Sprites already in memory count as loaded too.
    if (Load(path, Sprite::kDefaultPixelsPerUnit)) ++loaded;
  }
  return loaded;
}

void SpriteCache::ClearMemory() {
  // Sprites still held elsewhere live on, but a later Load of the same path makes a second object.
  // The disk entries and the counters stay.
  State().sprites.clear();
}

std::filesystem::path SpriteCache::DiskFolder() {
  return Paths::DataPath() / "raster-cache";
}

const SpriteCache::Stats& SpriteCache::GetStats() {
  return State().stats;
}

void SpriteCache::ResetStats() {
  State().stats = {};
}

}  // namespace engine
