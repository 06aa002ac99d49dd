// What the people pages and the index tell of each person (PersonSummary),
// kept in bounded memory however many people a job has: a table of the
// people seen lately, sent to a spill file in the job folder whenever it is
// full, so one person may have several partial summaries, which come back
// together by the person's key and are joined in the order they were made
// (newest records first). Joined, each goes to a second spill in the
// index's order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/RecordTime.h"
#include "views/PeopleSpill.h"

namespace views {

inline constexpr char16_t kSummarySpillName[] = u"summaries.spill";
inline constexpr char16_t kIndexSpillName[] = u"index.spill";

struct PersonSummary {
  std::string id;
  std::string key;   // the id's bytes when they are not its text; else empty
  std::string name;  // of the newest record
  std::string file;  // in the people folder
  long long count = 0;
  platform::RecordTime newest{};
  platform::RecordTime oldest{};
  // Newest month first, with its days with records, bit 0 for day 1.
  std::vector<std::pair<platform::MonthKey, uint32_t>> months;
};

class PeopleSummaries {
 public:
  PeopleSummaries();
  bool Create(const std::u16string& jobFolder);
  // A record of the person of personKey (the id's bytes), newest first.
  // The summary so far holds until the next call; null when the spill could
  // not be written.
  PersonSummary* Add(const std::string& personKey, const std::string& id,
                     const std::string& idBytes, const std::string& name,
                     platform::RecordTime time);
  // After the last record: each person's whole summary by key, as the
  // people spill gives the rows.
  bool StartReading();
  bool Next(PersonSummary& person);
  // For the index, from Next()'s summaries: by id, then the id's bytes.
  bool AddToIndex(const PersonSummary& person);
  // The partial summaries are done with once the pages are written.
  void RemoveSummaries() { m_Spill.Remove(); }
  bool StartIndex();
  bool NextIndexed(PersonSummary& person);
  bool ReadFailed() const { return m_Spill.ReadFailed() || m_Index.ReadFailed(); }
  void Remove();
  int Error() const { return m_Spill.Error() != 0 ? m_Spill.Error() : m_Index.Error(); }

 private:
  bool SpillTable();

  std::u16string m_Folder;
  PeopleSpill m_Spill;
  PeopleSpill m_Index;
  std::unordered_map<std::string, PersonSummary> m_Table;  // by the id's bytes
  SpillRow m_Ahead;                                        // the row after the summary Next() gave
  bool m_bAhead = false;
  std::string m_Key;  // reused for each row
  std::string m_Values;
};

}  // namespace views
