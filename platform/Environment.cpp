#include "platform/Environment.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// More than this is a mistake, not a wish.
constexpr int kMaxWritersAsked = 64;

}  // namespace

std::optional<int> PhotoWritersSetting() {
  const char* text = std::getenv("KORVEL_WRITERS");
  if (text == nullptr || *text == '\0') return std::nullopt;
  int asked = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, asked);
  if (error != std::errc{} || stop != end || asked < 0 || asked > kMaxWritersAsked) {
    return std::nullopt;
  }
  return asked;
}

}  // namespace platform
