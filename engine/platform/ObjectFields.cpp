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

}  // namespace engine
