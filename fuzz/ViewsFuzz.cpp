// The whole job on one access record file of arbitrary bytes with the
// spreadsheets and photo pages on, through the job double. When the job
// completes, every month folder the scan gives holds a month spreadsheet
// that reads as strict CSV after its byte-order mark, with a header and one
// row per record of the month and no field that a spreadsheet program could
// take for a formula; a day summary whose counts add up to the month's
// records; and a page of valid UTF-8 made only of the page's own tags, with
// no script and no event attribute. index.html is written when there is a month. The same input
// with the options off ends the same way with the same reports, so the
// options change nothing but their own files.
#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "engine/KorvelJob.h"
#include "support/Csv.h"
#include "support/FuzzCheck.h"
#include "support/IndexModel.h"
#include "support/JobChecks.h"
#include "support/Scratch.h"

using testing_support::ParseCsv;

using namespace fuzzing;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool ValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned int code = 0;
    unsigned int least = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, code = lead & 0x07u, least = 0x10000;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6u) | (next & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return out;
}

// A spreadsheet after its byte-order mark, every row of the given width.
testing_support::CsvRows Sheet(const fs::path& path, size_t width) {
  const std::string text = ReadFile(path);
  FUZZ_CHECK(text.starts_with(kBom));
  const std::string_view body = std::string_view(text).substr(kBom.size());
  FUZZ_CHECK(ValidUtf8(body));
  const auto rows = ParseCsv(body);
  FUZZ_CHECK(rows.has_value() && !rows->empty());
  for (const auto& row : *rows) {
    FUZZ_CHECK(row.size() == width);
    for (const std::string& field : row) {
      FUZZ_CHECK(field.empty() || std::string_view("=+-@").find(field[0]) == std::string::npos);
    }
  }
  return *rows;
}

// The page holds only the tags its writer emits; what the record file gave is
// escaped text.
void CheckPage(const fs::path& path) {
  static const char* const kTags[] = {
      "!DOCTYPE html>",
      "html ",
      "/html>",
      "head>",
      "/head>",
      "meta ",
      "title>",
      "/title>",
      "style>",
      "/style>",
      "body>",
      "/body>",
      "h1>",
      "/h1>",
      "h2>",
      "/h2>",
      "small>",
      "/small>",
      "p>",
      "/p>",
      "nav>",
      "/nav>",
      "span>",
      "/span>",
      "time>",
      "/time>",
      "table>",
      "table ",
      "/table>",
      "thead>",
      "/thead>",
      "tbody>",
      "/tbody>",
      "tr>",
      "/tr>",
      "th>",
      "/th>",
      "td>",
      "td ",
      "/td>",
      "a ",
      "/a>",
      "img ",
      "figure>",
      "/figure>",
      "svg ",
      "/svg>",
      "desc>",
      "/desc>",
      "rect ",
      "/rect>",
      "line ",
      "text ",
      "/text>",
      "details>",
      "/details>",
      "summary>",
      "/summary>",
      "figcaption>",
      "/figcaption>",
  };
  const std::string page = ReadFile(path);
  FUZZ_CHECK(ValidUtf8(page));
  FUZZ_CHECK(Lower(page).find("<script") == std::string::npos);
  for (size_t open = page.find('<'); open != std::string::npos; open = page.find('<', open + 1)) {
    const std::string_view rest = std::string_view(page).substr(open + 1);
    FUZZ_CHECK(std::any_of(std::begin(kTags), std::end(kTags),
                           [&](const char* tag) { return rest.starts_with(tag); }));
    const size_t close = rest.find('>');
    FUZZ_CHECK(close != std::string_view::npos);
    FUZZ_CHECK(Lower(rest.substr(0, close)).find(" on") == std::string::npos);
  }
}

void CheckViews(const IndexModel& index, const fs::path& jobFolder) {
  std::map<std::string, long long> counts;
  for (const RecordIndex& entry : index.entries) {
    ++counts[entry.time.Month().NameText()];
  }
  for (const auto& [month, count] : counts) {
    const fs::path folder = jobFolder / month;
    const auto rows = Sheet(folder / (month + ".csv"), 5);
    FUZZ_CHECK(static_cast<long long>(rows.size()) == count + 1);
    const auto days = Sheet(folder / (month + "-days.csv"), 6);
    long long sum = 0;
    for (size_t i = 1; i < days.size(); ++i) {
      const std::string& field = days[i][5];
      long long value = 0;
      const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
      FUZZ_CHECK(error == std::errc() && end == field.data() + field.size() && value > 0);
      sum += value;
    }
    FUZZ_CHECK(sum == count);
    CheckPage(folder / (month + ".html"));
  }
  // A file without a valid record leaves the job folder empty, index and all.
  FUZZ_CHECK(fs::is_regular_file(jobFolder / "index.html") == !counts.empty());
}

bool IsView(const std::string& path) {
  return path == "index.html" || path.ends_with(".csv") || path.ends_with(".html") ||
         path == "people" || path.starts_with("people/");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Scratch& scratch = Scratch::Get();
  scratch.Clear();
  const fs::path in = scratch / "in";
  const fs::path on = scratch / "on";
  const fs::path off = scratch / "off";
  for (const fs::path& folder : {in, on, off}) fs::create_directory(folder);
  WriteFile(in / "TIME0001.TXT", bytes);

  static ScriptedJob english(LANG_ENGLISH);
  static ScriptedJob japanese(LANG_JAPANESE);
  static ScriptedJob plainEnglish(LANG_ENGLISH);
  static ScriptedJob plainJapanese(LANG_JAPANESE);
  const bool inEnglish = size % 2 == 0;
  ScriptedJob& withViews = inEnglish ? english : japanese;
  ScriptedJob& plain = inEnglish ? plainEnglish : plainJapanese;
  withViews.options.writeSpreadsheets = true;
  withViews.options.writePages = true;

  const JobResult result = withViews.Run(U16(in / "TIME0001.TXT"), U16(on));
  CheckJobEnd(withViews, result);
  const JobResult plainResult = plain.Run(U16(in / "TIME0001.TXT"), U16(off));
  CheckJobEnd(plain, plainResult);
  FUZZ_CHECK(result == plainResult);
  FUZZ_CHECK(withViews.BoxIds(MessageKind::Error) == plain.BoxIds(MessageKind::Error));
  if (result != JobResult::Completed) return 0;

  const fs::path jobFolder = on / "TIME0001";
  CheckViews(ScanModel(bytes), jobFolder);

  // Without the views, the same tree less their files, and the same reports.
  std::vector<std::string> tree = ListTree(jobFolder);
  std::erase_if(tree, IsView);
  FUZZ_CHECK(tree == ListTree(off / "TIME0001"));
  for (const std::string& path : tree) {
    if (path.ends_with(".txt")) {
      FUZZ_CHECK(ReadFile(jobFolder / path) == ReadFile(off / "TIME0001" / path));
    }
  }
  return 0;
}
