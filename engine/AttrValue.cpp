/*
 * Both functions find the first match of the key and read on to the next double quote: one fills a
 * fixed-width UTF-16 field, the other returns a view that lives only as long as the line's bytes.
 */
#include "engine/AttrValue.h"

void GetAttrValue(std::string_view line, std::string_view key, int size, int keyLength,
                  char16_t* field) {
  if (size <= 0) return;
  const size_t width = static_cast<size_t>(size - 1);
  size_t length = 0;
  const size_t match = line.find(key);
  if (match != std::string_view::npos) {
    for (size_t pos = match + static_cast<size_t>(keyLength); length < width; ++pos, ++length) {
      // A line that ends inside the value ends the field there, unpadded.
      if (pos >= line.size()) {
        field[length] = 0;
        return;
      }
      // Without the unsigned step a byte such as 0xE3 could be sign-extended to 0xFFE3.
      const unsigned char c = static_cast<unsigned char>(line[pos]);
      if (c == '"') break;
      field[length] = c;
    }
  }
  // A missing key arrives here with length 0 and gives an all-blank field.
  for (; length < width; ++length) field[length] = u' ';
  field[width] = 0;
}

std::string_view AttrValueBytes(std::string_view line, std::string_view key) {
  const size_t match = line.find(key);
  if (match == std::string_view::npos) return {};
  const std::string_view value = line.substr(match + key.size());
  return value.substr(0, value.find('"'));
}
