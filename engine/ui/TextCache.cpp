/*
 * Renders texts to white textures with SDL_ttf and reuses them. Render builds a key from style and
 * text and returns the stored texture on a hit; otherwise Make gets an open font and draws the
 * picture, which is stored before the least recently used ones are dropped. Fonts sit in a table
 * of their own, which Clear leaves alone. Both tables are shared statics without a lock, so calls
 * must not overlap between threads.
 */
#include "engine/ui/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// The outline is part of the key because SDL_ttf stores it in the font object: sharing one font
// would outline the plain glyphs too. The defaulted comparison supplies the order std::map needs.
struct FontKey {
  std::string name;
  int size;
  int outline;
  auto operator<=>(const FontKey&) const = default;
};

class Fonts {
 public:
  ~Fonts() {
    for (auto& [key, font] : _open) {
      if (font) TTF_CloseFont(font);
    }
  }

  TTF_Font* Get(const std::string& name, int size, int outline) {
    // Clamped before the key is made, so sizes 1024 and 2000 share one open font.
    size = std::clamp(size, 1, 1024);
    FontKey key{name, size, outline};
    auto it = _open.find(key);
    if (it != _open.end()) return it->second;
    TTF_Font* font = Open(name, size, outline);
    // A null from a failed open is stored too, so a missing font is not searched for on every
    // request. A file added later is not noticed.
    _open.emplace(key, font);
    return font;
  }

 private:
  TTF_Font* Open(const std::string& name, int size, int outline) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      Report(name, std::string("SDL_ttf does not start: ") + TTF_GetError());
      return nullptr;
    }
    auto path = Paths::FindAsset("Fonts/" + name + ".ttf");
    if (!path) {
      Report(name, "Font not found: Fonts/" + name + ".ttf");
      return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path->string().c_str(), size);
    if (!font) {
      Report(name, "Cannot open font " + path->string() + ": " + TTF_GetError());
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    return font;
  }

  void Report(const std::string& name, const std::string& message) {
    // insert().second is true only the first time, so each font name logs one error whatever the
    // sizes asked for.
    if (_reported.insert(name).second) Log::Error(message);
  }

  std::map<FontKey, TTF_Font*> _open;
  std::set<std::string> _reported;
};

Fonts& OpenFonts() {
  static Fonts fonts;
  return fonts;
}

// Holds its own key so that eviction, which starts from the end of the list, can find the index
// entry to erase.
struct Entry {
  std::string key;
  std::shared_ptr<Texture> texture;
  size_t bytes = 0;
};

// The index points into the list, whose iterators survive splicing and the removal of other
// entries. `bytes` must stay the sum of the entries' bytes.
struct Cache {
  std::list<Entry> lru;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  size_t bytes = 0;
  TextCache::Stats stats;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Every style field that alters the picture must be in the key, or a text would get a picture made
// for another style. Size 24 with no outline, no wrapping and left alignment gives "24,0,0,0"
// between the separators.
std::string KeyOf(const TextRenderStyle& style, std::string_view text) {
  std::string key = style.font;
  key += '\x1f';
  key += std::to_string(style.pixelSize) + ',' + std::to_string(style.outline) + ',' +
         std::to_string(style.wrapWidth) + ',' + std::to_string(static_cast<int>(style.align));
  key += '\x1f';
  key += text;
  return key;
}

std::shared_ptr<Texture> Make(const TextRenderStyle& style, std::string_view text) {
  TTF_Font* font = OpenFonts().Get(style.font, style.pixelSize, style.outline);
  if (!font) return nullptr;
  std::string copy(text);  // SDL_ttf wants a terminated string
  SDL_Color white{255, 255, 255, 255};
  int align = style.align == TextLineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
              : style.align == TextLineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT;
  // Alignment is state of the shared font, so it is set before each rendering and not just when
  // the font is opened.
  TTF_SetFontWrappedAlign(font, align);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, copy.c_str(), white, static_cast<Uint32>(std::max(0, style.wrapWidth)));
  if (!surface) return nullptr;
  auto texture = TextureFromSurface(surface, "text:" + copy.substr(0, 32));
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace

std::shared_ptr<Texture> TextCache::Render(const TextRenderStyle& style, std::string_view text) {
  if (text.empty()) return nullptr;
  Cache& cache = TheCache();
  std::string key = KeyOf(style, text);
  auto found = cache.index.find(key);
  if (found != cache.index.end()) {
    // Moves the entry to the front without copying it; the iterator in the index stays valid.
    cache.lru.splice(cache.lru.begin(), cache.lru, found->second);
    ++cache.stats.hits;
    return found->second->texture;
  }
  auto texture = Make(style, text);
  if (!texture) return nullptr;
  ++cache.stats.rendered;
  // Counted as four bytes a pixel: a 200 x 30 picture takes 24000.
  size_t bytes = static_cast<size_t>(texture->Width()) * texture->Height() * 4;
  // Copies the key here first, since the next line moves it into the index.
  cache.lru.push_front({key, texture, bytes});
  cache.index.emplace(std::move(key), cache.lru.begin());
  cache.bytes += bytes;
  // The newest picture stays even when it alone is over the limit: it is being drawn.
  while (cache.lru.size() > 1 && (cache.lru.size() > kCapacity || cache.bytes > kMaxBytes)) {
    // The byte count and the index need the last entry, so it is popped after them. A texture
    // someone still holds lives on through its shared_ptr.
    cache.bytes -= cache.lru.back().bytes;
    cache.index.erase(cache.lru.back().key);
    cache.lru.pop_back();
  }
  return texture;
}

glm::ivec2 TextCache::Measure(const TextRenderStyle& style, std::string_view text) {
  // Measuring renders and caches the picture, so drawing it next in the same style is a hit. It
  // also counts in the stats.
  auto texture = Render(style, text);
  return texture ? glm::ivec2(texture->Width(), texture->Height()) : glm::ivec2(0);
}

int TextCache::LineHeight(const std::string& font, int pixelSize) {
  TTF_Font* f = OpenFonts().Get(font, pixelSize, 0);
  // Without a font the pixel size stands in, so layouts still get a usable height.
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

bool TextCache::HasFont(const std::string& font) {
  // Tries the font at size 16, which stays open afterwards; a failure is logged as for any other
  // request.
  return OpenFonts().Get(font, 16, 0) != nullptr;
}

const TextCache::Stats& TextCache::GetStats() {
  return TheCache().stats;
}

void TextCache::ResetStats() {
  TheCache().stats = {};
}

void TextCache::Clear() {
  TheCache().index.clear();
  TheCache().lru.clear();
  TheCache().bytes = 0;
}

size_t TextCache::Bytes() {
  return TheCache().bytes;
}

size_t TextCache::Size() {
  return TheCache().lru.size();
}

}  // namespace engine
