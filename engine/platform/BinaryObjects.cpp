/*
 * Holds the parts of the tagged reader that need no template, and the Base64 conversion. Tag,
 * Number, Text and Skip all draw their bytes through Take, so its length check is the one that
 * guards them. Bad input ends in a SerializationError.
 */
#include "engine/platform/BinaryObjects.h"

#include <sodium.h>

namespace engine {
namespace binary_detail {

char Reader::Tag() {
  return Take(1)[0];
}

std::string_view Reader::Take(size_t count) {
  // Comparing with what is left cannot wrap, as _position never passes the size; adding a huge
  // count to _position could.
  if (count > _data.size() - _position) Fail(nullptr, "data ends too early");
  auto bytes = _data.substr(_position, count);
  _position += count;
  return bytes;
}

void Reader::Skip(int depth) {
  if (depth > kMaxSkipDepth) Fail(nullptr, "values nested too deep");
  switch (Tag()) {
    case 'z':
      Take(1);
      break;
    case 'i':
      Take(4);
      break;
    case 'f':
      Take(4);
      break;
    case 'l':
      Take(8);
      break;
    case 'd':
      Take(8);
      break;
    case 's':
      Text();
      break;
    case 'v':
      Take(12);
      break;
    case 'e':
      Text();
      Take(8);
      break;
    case 'a': {
      Text();
      // A count larger than the data needs no check of its own: each element takes at least its
      // tag byte, so the loop soon fails in Take.
      const auto count = Number<uint32_t>();
      for (uint32_t i = 0; i < count; ++i) Skip(depth + 1);
      break;
    }
    case 'o': {
      Text();
      const auto count = Number<uint32_t>();
      for (uint32_t i = 0; i < count; ++i) {
        Text();
        Skip(depth + 1);
      }
      break;
    }
    default:
      Fail(nullptr, "unknown value tag");
  }
}

void Reader::Fail(const FieldPath* path, std::string_view message) const {
  std::string where = path ? " at " + FieldPathText(path) : "";
  throw SerializationError("binary object" + where + ": " + std::string(message));
}

}  // namespace binary_detail

std::string Base64Encode(std::string_view bytes) {
  // The length macro counts a terminating zero: 3 bytes need 4 characters plus 1.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();  // the terminating zero
  return out;
}

std::string Base64Decode(std::string_view text) {
  std::string out(text.size() / 4 * 3 + 3, '\0');
  size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, sodium stops at a foreign character and still reports success, so the
  // comparison of end is what rejects trailing text.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    throw SerializationError("text is not Base64");
  }
  out.resize(length);
  return out;
}

}  // namespace engine
