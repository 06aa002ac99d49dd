#include "support/PhotoModel.h"

#include "support/TextModel.h"

using testing_support::TextModel;

namespace fuzzing {
namespace {

// The longest photo text with its closing quote: the work buffer of 131072
// bytes less the terminator. Written down here, not taken from the engine,
// so that a wrong limit there is found.
constexpr size_t kTextLimit = 131071;

}  // namespace

std::optional<std::string> DecodeModel(std::string_view text) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < text.size(); i += 4) {
    int value[4];
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const size_t at = kAlphabet.find(c);
      if (c != '=' && at == std::string_view::npos) return std::nullopt;
      value[k] = c == '=' ? 0 : static_cast<int>(at);
    }
    bytes += static_cast<char>(value[0] * 4 + value[1] / 16);
    bytes += static_cast<char>((value[1] % 16) * 16 + value[2] / 4);
    bytes += static_cast<char>((value[2] % 4) * 64 + value[3]);
  }
  return bytes;
}

PhotoModel ExtractModel(std::string_view file, uint64_t position) {
  PhotoModel model;
  TextModel reader(file);
  reader.Seek(static_cast<int64_t>(position) + 7, platform::SeekFrom::Begin);
  std::string text;
  std::string line;
  for (;;) {
    if (!reader.ReadString(line)) {
      model.error = 13;
      break;
    }
    const std::string piece = line.substr(0, 255);
    if (text.size() + piece.size() > kTextLimit) {
      model.error = 24;
      break;
    }
    text += piece;
    if (line.find('"') != std::string::npos) break;
  }
  model.position = reader.GetPosition();
  if (model.error != 0) return model;
  if (!text.empty()) text.pop_back();
  const auto bytes = DecodeModel(text);
  if (!bytes) {
    model.error = 24;
  } else {
    model.bytes = *bytes;
  }
  return model;
}

}  // namespace fuzzing
