#include "lang/LanguageTexts.h"

#include "lang/ReportText.h"

namespace lang {

int GetString(const LanguageTexts& texts, std::u16string& out, int id) {
  out.clear();
  for (int entry = 0; entry < kMessageCount; ++entry) {
    if (texts.catalogue[entry].id == id) {
      out.assign(texts.catalogue[entry].text);
      return 1;
    }
  }
  for (int entry = 0; entry < kViewMessageCount; ++entry) {
    if (texts.viewTexts[entry].id == id) {
      out.assign(texts.viewTexts[entry].text);
      break;
    }
  }
  return 1;
}

int MakeRecordHeader(const LanguageTexts& texts, char* out, int size, int total, int count) {
  ReportText text;
  text.Append(texts.recordTitle);
  text.Append(texts.recordCountLead);
  text.AppendNumber(texts.totalFirst ? total : count, 6);
  text.Append(texts.recordCountMiddle);
  text.AppendNumber(texts.totalFirst ? count : total, 6);
  text.Append(texts.recordCountTail);
  AppendRecordColumns(text);
  text.WriteAnsi(out, size);
  return 1;
}

int MakeRecordFooter(const LanguageTexts& texts, char* out, int size) {
  ReportText text;
  text.Append(texts.recordFooter);
  text.WriteAnsi(out, size);
  return 1;
}

int MakeRecordLine(char* out, int size, int photo, const char16_t* date, const char16_t* id,
                   const char16_t* name) {
  ReportText text;
  AppendRecordLine(text, photo, date, id, name);
  text.WriteAnsi(out, size);
  return 1;
}

int MakeUserHeader(const LanguageTexts& texts, char* out, int size, int count) {
  ReportText text;
  text.Append(texts.userTitle);
  text.Append(texts.userCountLead);
  text.AppendNumber(count, 4);
  text.Append(texts.userCountTail);
  AppendUserColumns(text);
  text.WriteAnsi(out, size);
  return 1;
}

int MakeUserFooter(char* out, int size) {
  ReportText text;
  text.Append(u'\n');
  text.WriteAnsi(out, size);
  return 1;
}

int MakeUserLine(const LanguageTexts& texts, char* out, int size, int method, const char16_t* id,
                 const char16_t* name) {
  ReportText text;
  AppendUserLine(text, texts.methods, method, id, name);
  text.WriteAnsi(out, size);
  return 1;
}

}  // namespace lang
