#include "cli/RefusalHint.h"

#include <cstdio>
#include <string_view>

#include "cli/HelpTexts.h"
#include "cli/ProgramName.h"
#include "engine/RecordFileFormat.h"
#include "lang/LangBase.h"
#include "platform/FileSystem.h"
#include "platform/TextReader.h"
#include "platform/Utf.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// TIMEnnnn or USERnnnn at the start of name, with exactly four digits.
bool StemAt(std::string_view name, size_t at) {
  const std::string_view rest = name.substr(at);
  if (!rest.starts_with("TIME") && !rest.starts_with("USER")) return false;
  if (rest.size() < 8) return false;
  for (size_t i = 4; i < 8; ++i) {
    if (!IsDigit(rest[i])) return false;
  }
  return rest.size() == 8 || !IsDigit(rest[8]);
}

// As the name check reads a name: the stem, then an extension from the
// last dot on that begins with ".TXT".
bool IsAccepted(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == 8 && StemAt(name, 0) && name.substr(dot).starts_with(".TXT");
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string NameHint(const std::u16string& recordFile, const cli_help::NoteTexts& notes) {
  if (platform::IsDirectory(recordFile)) return notes.nameFolder;
  std::string name = platform::ToUtf8(recordFile);
  name = name.substr(name.find_last_of("/\\") + 1);
  const std::string upper = Upper(name);
  if (IsAccepted(upper)) return cli_help::Fill(notes.nameCapitals, {upper});
  // A browser's second download (TIME0001 (1).TXT), a copy, a name with a
  // prefix: the stem is there, with something around it.
  const bool text = upper.ends_with(".TXT");
  for (size_t at = 0; text && at + 8 <= upper.size(); ++at) {
    if (StemAt(upper, at) && (at == 0 || !IsDigit(upper[at - 1]))) {
      return cli_help::Fill(notes.nameCopy, {upper.substr(at, 8) + ".TXT"});
    }
  }
  return notes.nameRule;
}

// The first line, or the last byte, that the format check refused.
std::string FormatHint(const std::u16string& recordFile, const cli_help::NoteTexts& notes) {
  platform::TextReader file;
  std::string line;
  if (!file.Open(recordFile)) return {};
  if (!file.ReadLinePrefix(line, kSuccessPrefix.size()) || !line.starts_with(kSuccessPrefix)) {
    return notes.firstLine;
  }
  const uint64_t size = file.Size();
  bool clean = false;
  const std::string_view last = size > 0 ? file.RawBytesAt(size - 1, 1, clean) : std::string_view();
  if (last.empty() || last.front() == ')') return {};
  char byte[8];
  std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(last.front()));
  return cli_help::Fill(notes.lastByte, {byte});
}

}  // namespace

std::string RefusalHint(int id, const std::u16string& recordFile, bool japanese) {
  const cli_help::NoteTexts& notes = cli_help::Notes(japanese);
  std::string hint;
  switch (id) {
    case MSG_RECORD_NAME_WRONG: hint = NameHint(recordFile, notes); break;
    case MSG_RECORD_NOT_OPENED:
      if (platform::IsDirectory(recordFile)) hint = notes.nameFolder;
      break;
    case MSG_RECORD_FORMAT_WRONG: hint = FormatHint(recordFile, notes); break;
    default: break;
  }
  return hint.empty() ? hint : kProgramPrefix + hint + "\n";
}
