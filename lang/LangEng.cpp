// English: catalogue and report texts.
#include "lang/Catalogue.h"
#include "lang/LangBase.h"
#include "lang/ReportLayout.h"
#include "lang/ReportText.h"

namespace {

constexpr lang::MethodTable kMethodNames = {
    u"Face          ", u"ID and Face   ", u"Card and Photo",
    u"Card and Face ", u"Card          ", u"              ",
};

}  // namespace

int CLangEng::GetString(std::u16string& out, int id) const {
  lang::LookUpMessage(lang::kEnglishCatalogue, id, out);
  return 1;
}

int CLangEng::MakeRecordHeader(char* out, int size, int total, int count) const {
  lang::ReportText text;
  text.Append(u"\n***** Record Data Start *****\n\n");
  // This report's count over the file's total.
  text.Append(u"Record: ");
  text.AppendNumber(count, 6);
  text.Append(u" / ");
  text.AppendNumber(total, 6);
  text.Append(u'\n');
  lang::AppendRecordColumns(text);
  text.WriteAnsi(out, size);
  return 1;
}

int CLangEng::MakeRecordFooter(char* out, int size) const {
  lang::ReportText text;
  text.Append(u"\n***** Record Data End *****\n\n");
  text.WriteAnsi(out, size);
  return 1;
}

int CLangEng::MakeRecordLine(char* out, int size, int photo, const char16_t* date,
                             const char16_t* id, const char16_t* name) const {
  lang::ReportText text;
  lang::AppendRecordLine(text, photo, date, id, name);
  text.WriteAnsi(out, size);
  return 1;
}

int CLangEng::MakeUserHeader(char* out, int size, int count) const {
  lang::ReportText text;
  text.Append(u"\n***** User List *****\n\n");
  text.Append(u"Registration: ");
  text.AppendNumber(count, 4);
  text.Append(u"\n\n");
  lang::AppendUserColumns(text);
  text.WriteAnsi(out, size);
  return 1;
}

int CLangEng::MakeUserFooter(char* out, int size) const {
  lang::ReportText text;
  text.Append(u'\n');
  text.WriteAnsi(out, size);
  return 1;
}

int CLangEng::MakeUserLine(char* out, int size, int method, const char16_t* id,
                           const char16_t* name) const {
  lang::ReportText text;
  lang::AppendUserLine(text, kMethodNames, method, id, name);
  text.WriteAnsi(out, size);
  return 1;
}
