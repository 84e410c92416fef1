#include "engine/platform/ObjectFields.h"

#include <vector>

namespace engine {

std::string FieldPathText(const FieldPath* path) {
  // The path is linked from the leaf up; gather it, then write it from the root down.
  std::vector<const FieldPath*> chain;
  for (const FieldPath* p = path; p; p = p->parent) chain.push_back(p);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const FieldPath* p = *it;
    if (p->index >= 0) {
      text += '[';
      text += std::to_string(p->index);
      text += ']';
    } else {
      if (p->parent) text += '.';
      text += p->member;
    }
  }
  return text;
}

std::string LineAndColumn(std::string_view text, size_t offset) {
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string ShortExcerpt(std::string_view token) {
  constexpr size_t kLimit = 24;
  if (token.size() <= kLimit) return std::string(token);
  // Cut on a character boundary, so the excerpt is still UTF-8 where the token was.
  size_t end = kLimit;
  while (end > 0 && (static_cast<unsigned char>(token[end]) & 0xC0) == 0x80) --end;
  return std::string(token.substr(0, end)) + "...";
}

}  // namespace engine
