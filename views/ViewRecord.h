// What the spreadsheets and pages are made from: one record as the month
// step hands it over, and the catalogue texts of the chosen language.
#pragma once

#include <string>

#include "platform/RecordTime.h"

namespace views {

struct ViewRecord {
  platform::RecordTime time{};
  std::string id;  // UTF-8, unpadded
  // The id as stored when that is not its text (an id of other bytes than
  // ASCII); empty otherwise. People are told apart by these bytes: ids that
  // differ only in bytes CP932 does not define read alike.
  std::string idBytes;
  std::string name;   // UTF-8, unpadded
  std::string photo;  // relative to the month folder; empty without a photo
  // In a job of several record files, the one the record came from; null
  // in a job of one.
  const std::string* source = nullptr;
};

// What tells the record's person apart from every other: its id's bytes.
inline const std::string& PersonKey(const ViewRecord& record) {
  return record.idBytes.empty() ? record.id : record.idBytes;
}

// Column heads and headings, UTF-8.
struct ViewTexts {
  std::string date;
  std::string time;
  std::string id;
  std::string name;
  std::string photo;
  std::string source;  // the record file a row came from, in a job of several
  std::string firstTime;
  std::string lastTime;
  std::string records;
  std::string month;
  std::string pageTitle;
  std::string indexTitle;
  std::string spreadsheet;
  std::string daySummary;
  std::string language;  // the pages' lang attribute
  std::string people;
  std::string previousMonth;
  std::string nextMonth;
  std::string firstDate;
  std::string lastDate;
  std::string daysPresent;
  std::string recordsPerDay;
  std::string recordsPerMonth;
  std::string size;
  std::string converted;
  std::string report;
  std::string userList;
  std::string workbook;
  std::string recordsSheet;  // the workbooks' sheet names
  std::string daysSheet;
  std::string span;  // from a day's first time to its last
  // The attendance book.
  std::string weekday;
  std::string firstPassage;
  std::string lastPassage;
  std::string stay;
  std::string stayHours;
  std::string lateNight;
  std::string lateNightHours;
  std::string passages;
  std::string flags;
  std::string onePassage;  // the flags' words
  std::string over16Hours;
  std::string daysWorked;
  std::string periods;
  std::string flaggedPeriods;
  std::string attendance;  // the CSV's, page's and sheet's name
  std::string totals;
  std::string weekdays[7];  // Sunday first
  std::string seal;         // the checker's box
  std::string periodRule;   // how periods are cut, with %d for the gap in hours
  std::string total;
  std::string fileSize;  // the index's sizes in KB or MB
  std::string bytes;     // and their exact bytes
  std::string noPeriod;  // passages in a month but no period begun in it
};

}  // namespace views
