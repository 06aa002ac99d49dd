// Japanese: catalogue and report texts. The column heads stay English.
#include "lang/LangBase.h"
#include "lang/LanguageTexts.h"

namespace {

constexpr lang::LanguageTexts kJapanese = {
    lang::kJapaneseCatalogue,
    lang::kJapaneseViewTexts,
    // Blank-padded to 14 bytes in CP932, where each kana and kanji takes two.
    {u"顔認証        ", u"IDと顔認証    ", u"カードと写真  ", u"カードと顔認証", u"カード        ",
     u"              "},
    u"\n*****  操作履歴  *****\n\n",
    u"履歴件数: ",
    true,  // the file's total first, this report's count in the parentheses
    u" 件(内 ",
    u" 件)\n",
    u"\n*****  履歴終了  *****\n\n",
    u"\n*****  ユーザー一覧  *****\n\n",
    u"登録件数: ",
    u" 件\n\n",
};

}  // namespace

int CLangJpn::GetString(std::u16string& out, int id) const {
  return lang::GetString(kJapanese, out, id);
}

int CLangJpn::MakeRecordHeader(char* out, int size, int total, int count) const {
  return lang::MakeRecordHeader(kJapanese, out, size, total, count);
}

int CLangJpn::MakeRecordFooter(char* out, int size) const {
  return lang::MakeRecordFooter(kJapanese, out, size);
}

int CLangJpn::MakeRecordLine(char* out, int size, int photo, const char16_t* date,
                             const char16_t* id, const char16_t* name) const {
  return lang::MakeRecordLine(out, size, photo, date, id, name);
}

int CLangJpn::MakeUserHeader(char* out, int size, int count) const {
  return lang::MakeUserHeader(kJapanese, out, size, count);
}

int CLangJpn::MakeUserFooter(char* out, int size) const { return lang::MakeUserFooter(out, size); }

int CLangJpn::MakeUserLine(char* out, int size, int method, const char16_t* id,
                           const char16_t* name) const {
  return lang::MakeUserLine(kJapanese, out, size, method, id, name);
}
