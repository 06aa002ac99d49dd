// The whole job on one record file of arbitrary bytes, once as an access
// record file (TIME0001.TXT) and once as a user file (USER0001.TXT), through
// a job double that answers the count question Yes. The access job is
// compared with the reference: the input checks, the scan, then for every
// record the photo. A job that completes has written exactly the month
// folders, reports (header, the month's lines in any order among records of
// the same second, footer) and photos that the reference gives; a job that
// fails shows one of the messages the reference allows. A user file always
// converts. Nothing appears outside the job folders.
#include <algorithm>
#include <map>
#include <set>

#include "engine/AttrValue.h"
#include "engine/RecordFileFormat.h"
#include "support/FuzzCheck.h"
#include "support/IndexModel.h"
#include "support/JobChecks.h"
#include "support/PhotoModel.h"
#include "support/Scratch.h"
#include "support/TextModel.h"

using testing_support::TextModel;

using namespace fuzzing;
namespace fs = std::filesystem;

namespace {

constexpr int kTextSize = 256;

std::string WithCrLf(const char* text) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c)
    out += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
  return out;
}

std::string DateText(const RecordIndex& entry) { return "20" + entry.time.DigitsText(); }
std::string MonthText(const RecordIndex& entry) { return DateText(entry).substr(0, 6); }

// The input checks of an access record file: 0 when it passes.
int CheckModel(std::string_view file) {
  TextModel reader(file);
  std::string line;
  if (!reader.ReadString(line)) return MSG_RECORD_NOT_LOADED;
  if (!line.starts_with(kSuccessPrefix)) return MSG_RECORD_FORMAT_WRONG;
  reader.Seek(0, platform::SeekFrom::End);
  reader.Seek(-1, platform::SeekFrom::Current);
  if (!reader.ReadString(line)) return MSG_RECORD_NOT_LOADED;
  if (line.empty() || line[0] != ')') return MSG_RECORD_FORMAT_WRONG;
  return 0;
}

// The report line of one record, CR LF line ends, as the job's language makes it.
std::string ReportLine(const CLangBase& lang, std::string_view file, const RecordIndex& entry) {
  TextModel reader(file);
  reader.Seek(static_cast<int64_t>(entry.offset), platform::SeekFrom::Begin);
  std::string line;
  reader.ReadString(line);
  char16_t id[kIdFieldSize];
  char16_t name[kNameFieldSize];
  GetAttrValue(line, kIdKey, kIdFieldSize, static_cast<int>(kIdKey.size()), id);
  GetAttrValue(line, kNameKey, kNameFieldSize, static_cast<int>(kNameKey.size()), name);
  char text[kTextSize] = {0};
  lang.MakeRecordLine(text, kTextSize, entry.hasPhoto != 0 ? 1 : 0, entry.time.Digits(), id, name);
  return WithCrLf(text);
}

std::multiset<std::string> SplitLines(std::string_view text) {
  std::multiset<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find("\r\n", start);
    end = end == std::string_view::npos ? text.size() : end + 2;
    lines.emplace(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

void CheckAccessJob(const ScriptedJob& job, JobResult result, std::string_view file,
                    const fs::path& jobFolder) {
  const std::vector<int> errors = job.BoxIds(MessageKind::Error);
  const int refused = CheckModel(file);
  if (refused != 0) {
    FUZZ_CHECK(result == JobResult::Failed && errors[0] == refused && !fs::exists(jobFolder));
    return;
  }
  const IndexModel index = ScanModel(file);
  if (index.error != 0) {
    FUZZ_CHECK(result == JobResult::Failed && errors[0] == index.error && !fs::exists(jobFolder));
    return;
  }
  FUZZ_CHECK(job.BoxIds(MessageKind::CountQuestion).size() == (index.Question() ? 1u : 0u));

  // Per month: its records; per second: the photos of its records.
  std::map<std::string, std::vector<RecordIndex>> months;
  std::map<std::string, std::vector<PhotoModel>> photos;
  std::set<int> photoErrors;
  for (const RecordIndex& entry : index.entries) {
    months[MonthText(entry)].push_back(entry);
    if (entry.hasPhoto == 0) continue;
    TextModel reader(file);
    reader.Seek(static_cast<int64_t>(entry.offset), platform::SeekFrom::Begin);
    std::string timeLine;
    reader.ReadString(timeLine);
    const PhotoModel photo = ExtractModel(file, reader.GetPosition());
    if (photo.error != 0) photoErrors.insert(photo.error);
    photos[MonthText(entry) + "/Photo/" + DateText(entry)].push_back(photo);
  }
  if (!photoErrors.empty()) {
    // Which record fails first depends on the order among records of the same second.
    FUZZ_CHECK(result == JobResult::Failed && photoErrors.count(errors[0]) == 1);
    return;
  }
  FUZZ_CHECK(result == JobResult::Completed);

  std::set<std::string> expected;
  const CLangBase& lang = *job.Job().Language();
  for (const auto& [month, entries] : months) {
    expected.insert(month);
    expected.insert(month + "/" + month + ".txt");
    char header[kTextSize] = {0};
    char footer[kTextSize] = {0};
    lang.MakeRecordHeader(header, kTextSize, static_cast<int>(index.entries.size()),
                          static_cast<int>(entries.size()));
    lang.MakeRecordFooter(footer, kTextSize);
    const std::string report = ReadFile(jobFolder / month / (month + ".txt"));
    const std::string head = WithCrLf(header);
    const std::string foot = WithCrLf(footer);
    FUZZ_CHECK(report.size() >= head.size() + foot.size());
    FUZZ_CHECK(report.starts_with(head) && report.ends_with(foot));
    std::multiset<std::string> lines;
    for (const RecordIndex& entry : entries) lines.insert(ReportLine(lang, file, entry));
    FUZZ_CHECK(SplitLines(std::string_view(report).substr(
                   head.size(), report.size() - head.size() - foot.size())) == lines);
  }
  for (const auto& [second, written] : photos) {
    expected.insert(second.substr(0, second.find('/')) + "/Photo");
    // The photos of one second: the plain name, then -2, -3, ... in an
    // order among them that the sort leaves open; each keeps its bytes.
    std::multiset<std::string> wanted;
    std::multiset<std::string> found;
    for (size_t n = 1; n <= written.size(); ++n) {
      const std::string path = second + (n == 1 ? "" : "-" + std::to_string(n)) + ".jpg";
      expected.insert(path);
      wanted.insert(written[n - 1].bytes);
      found.insert(ReadFile(jobFolder / path));
    }
    FUZZ_CHECK(found == wanted);
  }
  const std::vector<std::string> tree = ListTree(jobFolder);
  FUZZ_CHECK(std::set<std::string>(tree.begin(), tree.end()) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Scratch& scratch = Scratch::Get();
  scratch.Clear();
  const fs::path in = scratch / "in";
  const fs::path out = scratch / "out";
  fs::create_directory(in);
  fs::create_directory(out);
  WriteFile(in / "TIME0001.TXT", bytes);
  WriteFile(in / "USER0001.TXT", bytes);

  // Both languages meet every input, one kind each.
  static ScriptedJob english(LANG_ENGLISH);
  static ScriptedJob japanese(LANG_JAPANESE);
  ScriptedJob& accessJob = size % 2 == 0 ? english : japanese;
  ScriptedJob& userJob = size % 2 == 0 ? japanese : english;

  const JobResult access = accessJob.Run(U16(in / "TIME0001.TXT"), U16(out));
  CheckJobEnd(accessJob, access);
  CheckAccessJob(accessJob, access, bytes, out / "TIME0001");

  const JobResult user = userJob.Run(U16(in / "USER0001.TXT"), U16(out));
  CheckJobEnd(userJob, user);
  FUZZ_CHECK(user == JobResult::Completed &&
             userJob.BoxIds(MessageKind::Completion)[0] == MSG_USER_DONE);
  FUZZ_CHECK(ListTree(out / "USER0001") == std::vector<std::string>{"UserList.txt"});

  // Nothing beside the two job folders, and the inputs untouched.
  std::vector<std::string> top;
  for (const auto& entry : fs::directory_iterator(out)) top.push_back(entry.path().filename());
  std::sort(top.begin(), top.end());
  FUZZ_CHECK(top == std::vector<std::string>{"USER0001"} ||
             (top == std::vector<std::string>{"TIME0001", "USER0001"}));
  FUZZ_CHECK((ListTree(in) == std::vector<std::string>{"TIME0001.TXT", "USER0001.TXT"}));
  FUZZ_CHECK(ReadFile(in / "TIME0001.TXT") == bytes && ReadFile(in / "USER0001.TXT") == bytes);
  top.clear();
  for (const auto& entry : fs::directory_iterator(scratch.path()))
    top.push_back(entry.path().filename());
  std::sort(top.begin(), top.end());
  FUZZ_CHECK((top == std::vector<std::string>{"in", "out"}));
  return 0;
}
