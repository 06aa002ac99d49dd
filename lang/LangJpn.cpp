// Japanese: catalogue and report texts. The column heads stay English.
#include "lang/Catalogue.h"
#include "lang/LangBase.h"
#include "lang/ReportLayout.h"
#include "lang/ReportText.h"

namespace {

// Blank-padded to 14 bytes in CP932, where each kana and kanji takes two.
constexpr lang::MethodTable kMethodNames = {
    u"顔認証        ", u"IDと顔認証    ", u"カードと写真  ",
    u"カードと顔認証", u"カード        ", u"              ",
};

}  // namespace

int CLangJpn::GetString(std::u16string& out, int id) const {
  lang::LookUpMessage(lang::kJapaneseCatalogue, id, out);
  return 1;
}

int CLangJpn::MakeRecordHeader(char* out, int size, int total, int count) const {
  lang::ReportText text;
  text.Append(u"\n*****  操作履歴  *****\n\n");
  // The file's total first, this report's count in the parentheses.
  text.Append(u"履歴件数: ");
  text.AppendNumber(total, 6);
  text.Append(u" 件(内 ");
  text.AppendNumber(count, 6);
  text.Append(u" 件)\n");
  lang::AppendRecordColumns(text);
  text.WriteAnsi(out, size);
  return 1;
}

int CLangJpn::MakeRecordFooter(char* out, int size) const {
  lang::ReportText text;
  text.Append(u"\n*****  履歴終了  *****\n\n");
  text.WriteAnsi(out, size);
  return 1;
}

int CLangJpn::MakeRecordLine(char* out, int size, int photo, const char16_t* date,
                             const char16_t* id, const char16_t* name) const {
  lang::ReportText text;
  lang::AppendRecordLine(text, photo, date, id, name);
  text.WriteAnsi(out, size);
  return 1;
}

int CLangJpn::MakeUserHeader(char* out, int size, int count) const {
  lang::ReportText text;
  text.Append(u"\n*****  ユーザー一覧  *****\n\n");
  text.Append(u"登録件数: ");
  text.AppendNumber(count, 4);
  text.Append(u" 件\n\n");
  lang::AppendUserColumns(text);
  text.WriteAnsi(out, size);
  return 1;
}

int CLangJpn::MakeUserFooter(char* out, int size) const {
  lang::ReportText text;
  text.Append(u'\n');
  text.WriteAnsi(out, size);
  return 1;
}

int CLangJpn::MakeUserLine(char* out, int size, int method, const char16_t* id,
                           const char16_t* name) const {
  lang::ReportText text;
  lang::AppendUserLine(text, kMethodNames, method, id, name);
  text.WriteAnsi(out, size);
  return 1;
}
