/*
 * Turns the record field's text into paths and back. Splitting is strict: at the first departure
 * from quoted paths parted by spaces the whole text comes back as one path, so the result has at
 * least one entry.
 */
#include "ui/RecordFileList.h"

std::vector<std::u16string> SplitRecordFileText(const std::u16string& text) {
  if (text.empty() || text.front() != u'"') return {text};
  std::vector<std::u16string> paths;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == u' ') {
      ++pos;
      continue;
    }
    const size_t close = text.find(u'"', pos + 1);
    // Anything but a quoted path here, or a quote left open: not a list.
    if (text[pos] != u'"' || close == std::u16string::npos) return {text};
    paths.push_back(text.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    // Two quoted paths must not touch: "a""b" comes back whole.
    if (pos < text.size() && text[pos] != u' ') return {text};
  }
  return paths;
}

std::u16string JoinRecordFileTexts(const std::vector<std::u16string>& paths) {
  if (paths.size() == 1) return paths.front();
  std::u16string text;
  for (const std::u16string& path : paths) {
    if (!text.empty()) text += u' ';
    text += u'"' + path + u'"';
  }
  return text;
}
