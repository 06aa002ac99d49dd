// people/ID.html: every record of one person in the job, newest first, with
// photos and a chart of the days with records in each month. The rows go
// to the spill file as the months are written and the pages are made from
// it at the end, with a summary of each person (PeopleSummaries), which
// the index lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/RecordTime.h"
#include "views/JobInfo.h"
#include "views/PeopleSpill.h"
#include "views/PeopleSummaries.h"
#include "views/ViewRecord.h"

namespace views {

class PeoplePages {
 public:
  PeoplePages(const ViewTexts& texts, bool sources) : m_Texts(texts), m_bSources(sources) {}
  // The people folder and the spill, with the first month.
  bool Create(const std::u16string& jobFolder);
  // Records come newest first. month: 20YYMM. Returns the person's summary,
  // or null when the spill could not be written.
  const PersonSummary* Add(const ViewRecord& record, const std::string& month);
  // Each row of the spill as the pages are made; false stops them.
  using PassageSink = std::function<bool(const SpillRow&)>;
  // Writes every page, handing each row to passages when given; the spill
  // is removed whatever happens.
  bool Write(const std::u16string& jobFolder, const std::vector<JobMonth>& months,
             const PassageSink& passages = {});
  // The pages link to the attendance book of each month with records.
  void LinkAttendance() { m_bAttendance = true; }
  // For the index, after Write(): every person, by id (then by the id's
  // bytes); false when visit or the spill failed.
  bool ForEachIndexed(const std::function<bool(const PersonSummary&)>& visit);
  int Error() const;

 private:
  bool WritePages(const std::u16string& folder, const std::vector<JobMonth>& months,
                  const PassageSink& passages);
  static std::u16string Folder(const std::u16string& jobFolder);

  const ViewTexts& m_Texts;
  bool m_bSources;
  bool m_bAttendance = false;
  PeopleSpill m_Spill;
  PeopleSummaries m_People;
  std::string m_Photo;  // reused for each row's photo path
  int m_nError = 0;
};

// "20" and the first six of twelve date digits, as "2013-05-21".
std::string DateText(std::string_view digits);
std::string DateText(const platform::RecordTime& time);

}  // namespace views
