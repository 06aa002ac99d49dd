// index.html, the job's front page: where the records came from and when
// they were converted, a chart of the records per month, the months
// (newest first) linked to their pages, reports, spreadsheets and
// workbooks, and the people linked to their pages.
#pragma once

#include <string>
#include <vector>

#include "platform/RecordTime.h"
#include "views/JobInfo.h"
#include "views/PeoplePages.h"
#include "views/ViewRecord.h"

namespace views {

struct IndexMonth {
  platform::MonthKey month;
  long long count = 0;
};

struct IndexContent {
  std::vector<IndexMonth> months;  // newest first
  bool spreadsheets = false;
  bool workbooks = false;
  bool attendance = false;  // each month's attendance book
  bool userList = false;    // JobInfo::userListName is in the job folder
  const JobInfo* job = nullptr;
  std::vector<const PersonSummary*> people;  // by id; empty without people pages
};

std::string IndexPage(const ViewTexts& texts, const IndexContent& content);

// The same in parts, for an index of many people written a block at a
// time: the page up to the people, each person (the heading before the
// first), and the rest.
std::string IndexPageHead(const ViewTexts& texts, const IndexContent& content);
void AppendIndexPerson(std::string& out, const ViewTexts& texts, const PersonSummary& person,
                       bool first);
void AppendIndexTail(std::string& out, bool people);

}  // namespace views
