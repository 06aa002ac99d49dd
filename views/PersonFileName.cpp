#include "views/PersonFileName.h"

#include <array>
#include <cstdint>

#include "platform/AnsiCodec.h"

namespace views {
namespace {

// Far below the 255 bytes most file systems allow, with room for ".html".
constexpr size_t kLongestName = 160;
constexpr size_t kKeptOfALongName = 120;

constexpr char kHex[] = "0123456789ABCDEF";

bool Kept(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

void AppendEscaped(std::string& out, unsigned char byte) {
  out += '_';
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// Device names Windows keeps in every folder, whatever the extension.
bool IsDeviceName(const std::string& name) {
  // Lower case is enough here: capitals in an id are already escaped, so "CON" arrives as
  // "_43_4F_4E".
  static const std::array<const char*, 4> kPlain = {"con", "prn", "aux", "nul"};
  for (const char* device : kPlain) {
    if (name == device) return true;
  }
  return name.size() == 4 && (name.compare(0, 3, "com") == 0 || name.compare(0, 3, "lpt") == 0) &&
         name[3] >= '0' && name[3] <= '9';
}

// The 64-bit FNV-1a hash.
uint64_t Fnv1a(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

void AppendKeptOrEscaped(std::string& name, std::string_view text) {
  for (char c : text) {
    if (Kept(c)) {
      name += c;
    } else {
      AppendEscaped(name, static_cast<unsigned char>(c));
    }
  }
}

// Whether the id's text names its bytes alone: not when some of them
// CP932 does not define, or defines twice.
bool TextGivesBytesBack(std::string_view bytes) {
  return bytes.empty() || platform::ToAnsi(platform::FromAnsi(bytes)) == bytes;
}

}  // namespace

std::string PersonFileName(std::string_view id, std::string_view bytes) {
  std::string name;
  if (id.empty()) name = "_";
  AppendKeptOrEscaped(name, id);
  const bool withBytes = !TextGivesBytesBack(bytes);
  if (withBytes) {
    name += '-';
    AppendKeptOrEscaped(name, bytes);
  }
  if (IsDeviceName(name)) {
    const char first = name[0];
    name.erase(0, 1);
    std::string escaped;
    AppendEscaped(escaped, static_cast<unsigned char>(first));
    name.insert(0, escaped);
  }
  if (name.size() > kLongestName) {
    size_t keep = kKeptOfALongName;
    // Never cut an escape in two.
    while (keep > 0 && (name[keep - 1] == '_' || (keep > 1 && name[keep - 2] == '_'))) --keep;
    name.resize(keep);
    name += '~';
    const uint64_t hash = Fnv1a(withBytes ? bytes : id);
    for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 0xF];
  }
  return name + ".html";
}

}  // namespace views
