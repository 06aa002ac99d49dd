// The language interface: catalogue texts and the texts of the report files.
#pragma once

#include <string>

// Message ids of the catalogue; the texts are in each language's table.
enum MessageId : int {
  MSG_ABOUT_MENU = 1,
  MSG_RECORD_LABEL = 2,
  MSG_FOLDER_LABEL = 3,
  MSG_BROWSE = 4,
  MSG_OK = 5,
  MSG_CANCEL = 6,
  MSG_BREAK = 7,
  MSG_FOLDER_BROWSER_TITLE = 8,
  MSG_RECORD_NOT_SPECIFIED = 9,
  MSG_RECORD_NAME_WRONG = 10,
  MSG_RECORD_NOT_EXIST = 11,
  MSG_RECORD_NOT_OPENED = 12,
  MSG_RECORD_NOT_LOADED = 13,
  MSG_RECORD_FORMAT_WRONG = 14,
  MSG_FOLDER_NOT_SPECIFIED = 15,
  MSG_FOLDER_NOT_EXIST = 16,
  MSG_FOLDER_NOT_CREATED = 17,
  MSG_FREE_SPACE_UNKNOWN = 18,
  MSG_FREE_SPACE_SHORT = 19,
  MSG_PATH_TOO_LONG = 20,
  MSG_NO_RECORD_DATA = 21,
  MSG_NO_MEMORY = 22,
  MSG_WORK_FILE_NOT_OPENED = 23,
  // An optional view that cannot be written fails the job with the box a
  // report gives: the same id and text, named for what it stands for here.
  MSG_OUTPUT_NOT_WRITTEN = MSG_WORK_FILE_NOT_OPENED,
  MSG_PHOTO_FORMAT_WRONG = 24,
  MSG_PHOTO_FILE_NOT_OPENED = 25,
  MSG_COUNT_QUESTION = 26,
  MSG_TOTAL_RECORDS = 27,
  MSG_VALID_RECORDS = 28,
  MSG_WAITING = 29,
  MSG_RECORD_READING = 30,
  MSG_RECORD_SORTING = 31,
  MSG_RECORD_SPACE = 32,
  MSG_RECORD_CONVERTING = 33,
  MSG_REMOVING_WORK_FILES = 34,
  MSG_USER_SPACE = 35,
  MSG_USER_CONVERTING = 36,
  MSG_RECORD_DONE = 37,
  MSG_USER_DONE = 38,
  // Texts of the optional spreadsheets and photo pages and of the dialog's
  // check box for them, numbered apart from the 38 above.
  MSG_VIEW_DATE = 101,
  MSG_VIEW_TIME = 102,
  MSG_VIEW_ID = 103,
  MSG_VIEW_NAME = 104,
  MSG_VIEW_PHOTO = 105,
  MSG_VIEW_FIRST_TIME = 106,
  MSG_VIEW_LAST_TIME = 107,
  MSG_VIEW_RECORDS = 108,
  MSG_VIEW_MONTH = 109,
  MSG_VIEW_PAGE_TITLE = 110,
  MSG_VIEW_INDEX_TITLE = 111,
  MSG_VIEW_SPREADSHEET = 112,
  MSG_VIEW_DAY_SUMMARY = 113,
  MSG_VIEW_PAGE_LANGUAGE = 114,  // the pages' lang attribute
  MSG_WRITE_VIEWS = 115,         // the dialog's check box
  // Several record files in one job.
  MSG_RECORD_KINDS_MIXED = 116,  // access and user files given together
  MSG_VIEW_SOURCE = 117,         // the record file a row came from
  // The people pages, the pages' links and charts.
  MSG_VIEW_PEOPLE = 118,
  MSG_VIEW_PREVIOUS_MONTH = 119,
  MSG_VIEW_NEXT_MONTH = 120,
  MSG_VIEW_FIRST_DATE = 121,
  MSG_VIEW_LAST_DATE = 122,
  MSG_VIEW_DAYS_PRESENT = 123,
  MSG_VIEW_RECORDS_PER_DAY = 124,
  MSG_VIEW_RECORDS_PER_MONTH = 125,
  MSG_VIEW_SIZE = 126,
  MSG_VIEW_CONVERTED = 127,
  MSG_VIEW_REPORT = 128,
  MSG_VIEW_USER_LIST = 129,
  MSG_VIEW_WORKBOOK = 130,
  // The workbooks' sheets and the span of a day.
  MSG_VIEW_RECORDS_SHEET = 131,
  MSG_VIEW_DAYS_SHEET = 132,
  MSG_VIEW_SPAN = 133,
  // The attendance book.
  MSG_VIEW_WEEKDAY = 134,
  MSG_VIEW_FIRST_PASSAGE = 135,
  MSG_VIEW_LAST_PASSAGE = 136,
  MSG_VIEW_STAY = 137,
  MSG_VIEW_STAY_HOURS = 138,
  MSG_VIEW_LATE_NIGHT = 139,
  MSG_VIEW_LATE_NIGHT_HOURS = 140,
  MSG_VIEW_PASSAGES = 141,
  MSG_VIEW_FLAGS = 142,
  MSG_VIEW_ONE_PASSAGE = 143,
  MSG_VIEW_OVER_16_HOURS = 144,
  MSG_VIEW_DAYS_WORKED = 145,
  MSG_VIEW_PERIODS = 146,
  MSG_VIEW_FLAGGED_PERIODS = 147,
  MSG_VIEW_ATTENDANCE = 148,
  MSG_VIEW_TOTALS = 149,
  MSG_VIEW_SUNDAY = 150,
  MSG_VIEW_MONDAY = 151,
  MSG_VIEW_TUESDAY = 152,
  MSG_VIEW_WEDNESDAY = 153,
  MSG_VIEW_THURSDAY = 154,
  MSG_VIEW_FRIDAY = 155,
  MSG_VIEW_SATURDAY = 156,
  MSG_VIEW_SEAL = 157,
  MSG_VIEW_PERIOD_RULE = 158,
  MSG_VIEW_TOTAL = 159,
  // The index's sizes.
  MSG_VIEW_FILE_SIZE = 160,
  MSG_VIEW_BYTES = 161,
  MSG_VIEW_NO_PERIOD = 162,  // a person with passages but no period begun in the month
  // A later start's record files, refused while a job runs.
  MSG_FILES_NOT_TAKEN = 163,
};

inline constexpr int kMessageCount = 38;
inline constexpr int kFirstViewMessage = MSG_VIEW_DATE;
inline constexpr int kViewMessageCount = 63;

// Method indexes of the user list; 5 is a user whose method is not named.
inline constexpr int kMethodUnnamed = 5;

// Every Make* operation fills out (size bytes) with a NUL-terminated CP932
// text whose line ends are single LFs, and returns 1.
class CLangBase {
 public:
  virtual ~CLangBase() = default;

  // Replaces out with the text of message id; empty for an unknown id.
  virtual int GetString(std::u16string& out, int id) const;
  virtual int MakeRecordHeader(char* out, int size, int total, int count) const;
  virtual int MakeRecordFooter(char* out, int size) const;
  // date: twelve units YYMMDDhhmmss, not terminated.
  virtual int MakeRecordLine(char* out, int size, int photo, const char16_t* date,
                             const char16_t* id, const char16_t* name) const;
  virtual int MakeUserHeader(char* out, int size, int count) const;
  virtual int MakeUserFooter(char* out, int size) const;
  virtual int MakeUserLine(char* out, int size, int method, const char16_t* id,
                           const char16_t* name) const;
};

namespace lang {
struct LanguageTexts;
}

// A language made from its table of texts: every text is built the same way
// in each language, from the words of its table.
class CLangTexts : public CLangBase {
 public:
  explicit CLangTexts(const lang::LanguageTexts& texts) : m_Texts(texts) {}

  int GetString(std::u16string& out, int id) const override;
  int MakeRecordHeader(char* out, int size, int total, int count) const override;
  int MakeRecordFooter(char* out, int size) const override;
  int MakeRecordLine(char* out, int size, int photo, const char16_t* date, const char16_t* id,
                     const char16_t* name) const override;
  int MakeUserHeader(char* out, int size, int count) const override;
  int MakeUserFooter(char* out, int size) const override;
  int MakeUserLine(char* out, int size, int method, const char16_t* id,
                   const char16_t* name) const override;

 private:
  const lang::LanguageTexts& m_Texts;
};

class CLangEng : public CLangTexts {
 public:
  CLangEng();
};

class CLangJpn : public CLangTexts {
 public:
  CLangJpn();
};
