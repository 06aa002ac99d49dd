// The texts of a language, built from its table.
#include "lang/LanguageTexts.h"

#include "lang/LangBase.h"
#include "lang/ReportText.h"

using lang::ReportText;

int CLangTexts::GetString(std::u16string& out, int id) const {
  out.clear();
  for (int entry = 0; entry < kMessageCount; ++entry) {
    if (m_Texts.catalogue[entry].id == id) {
      out.assign(m_Texts.catalogue[entry].text);
      return 1;
    }
  }
  for (int entry = 0; entry < kViewMessageCount; ++entry) {
    if (m_Texts.viewTexts[entry].id == id) {
      out.assign(m_Texts.viewTexts[entry].text);
      break;
    }
  }
  return 1;
}

int CLangTexts::MakeRecordHeader(char* out, int size, int total, int count) const {
  ReportText text;
  text.Append(m_Texts.recordTitle);
  text.Append(m_Texts.recordCountLead);
  text.AppendNumber(m_Texts.totalFirst ? total : count, 6);
  text.Append(m_Texts.recordCountMiddle);
  text.AppendNumber(m_Texts.totalFirst ? count : total, 6);
  text.Append(m_Texts.recordCountTail);
  lang::AppendRecordColumns(text);
  text.WriteAnsi(out, size);
  return 1;
}

int CLangTexts::MakeRecordFooter(char* out, int size) const {
  ReportText text;
  text.Append(m_Texts.recordFooter);
  text.WriteAnsi(out, size);
  return 1;
}

int CLangTexts::MakeRecordLine(char* out, int size, int photo, const char16_t* date,
                               const char16_t* id, const char16_t* name) const {
  ReportText text;
  lang::AppendRecordLine(text, photo, date, id, name);
  text.WriteAnsi(out, size);
  return 1;
}

int CLangTexts::MakeUserHeader(char* out, int size, int count) const {
  ReportText text;
  text.Append(m_Texts.userTitle);
  text.Append(m_Texts.userCountLead);
  text.AppendNumber(count, 4);
  text.Append(m_Texts.userCountTail);
  lang::AppendUserColumns(text);
  text.WriteAnsi(out, size);
  return 1;
}

int CLangTexts::MakeUserFooter(char* out, int size) const {
  ReportText text;
  text.Append(u'\n');
  text.WriteAnsi(out, size);
  return 1;
}

int CLangTexts::MakeUserLine(char* out, int size, int method, const char16_t* id,
                             const char16_t* name) const {
  ReportText text;
  lang::AppendUserLine(text, m_Texts.methods, method, id, name);
  text.WriteAnsi(out, size);
  return 1;
}
