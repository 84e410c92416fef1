#include "engine/platform/ObjectFields.h"

namespace engine {

std::string FieldPathText(const FieldPath* path) {
  std::string text;
  for (const FieldPath* p = path; p; p = p->parent) {
    if (p->index >= 0) {
      text.insert(0, "[" + std::to_string(p->index) + "]");
    } else {
      text.insert(0, (p->parent ? "." : "") + std::string(p->member));
    }
  }
  return text;
}

}  // namespace engine
