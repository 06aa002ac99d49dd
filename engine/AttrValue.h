// Takes a fixed-width attribute value (id, name) out of a record line.
#pragma once

#include <string_view>

inline constexpr int kIdFieldSize = 15;    // 14 characters and the terminator
inline constexpr int kNameFieldSize = 19;  // 18 characters and the terminator

// Finds the first occurrence of key in line and copies the value after it
// (keyLength characters after the match) into field, up to the next double
// quote or size - 1 characters, blank-padded; field[size - 1] is the
// terminator. A line that ends inside the value ends the field there.
// Each byte of the line stands for the UTF-16 unit of the same value.
void GetAttrValue(std::string_view line, std::string_view key, int size, int keyLength,
                  char16_t* field);

// The whole value after key, uncut and unpadded: up to the next double
// quote or the line's end; empty when the line lacks the key.
std::string_view AttrValueBytes(std::string_view line, std::string_view key);
