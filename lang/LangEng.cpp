// English: catalogue and report texts.
#include "lang/LangBase.h"
#include "lang/LanguageTexts.h"

namespace {

constexpr lang::LanguageTexts kEnglish = {
    lang::kEnglishCatalogue,
    lang::kEnglishViewTexts,
    {u"Face          ", u"ID and Face   ", u"Card and Photo", u"Card and Face ", u"Card          ",
     u"              "},
    u"\n***** Record Data Start *****\n\n",
    u"Record: ",
    false,  // this report's count over the file's total
    u" / ",
    u"\n",
    u"\n***** Record Data End *****\n\n",
    u"\n***** User List *****\n\n",
    u"Registration: ",
    u"\n\n",
};

}  // namespace

int CLangEng::GetString(std::u16string& out, int id) const {
  return lang::GetString(kEnglish, out, id);
}

int CLangEng::MakeRecordHeader(char* out, int size, int total, int count) const {
  return lang::MakeRecordHeader(kEnglish, out, size, total, count);
}

int CLangEng::MakeRecordFooter(char* out, int size) const {
  return lang::MakeRecordFooter(kEnglish, out, size);
}

int CLangEng::MakeRecordLine(char* out, int size, int photo, const char16_t* date,
                             const char16_t* id, const char16_t* name) const {
  return lang::MakeRecordLine(out, size, photo, date, id, name);
}

int CLangEng::MakeUserHeader(char* out, int size, int count) const {
  return lang::MakeUserHeader(kEnglish, out, size, count);
}

int CLangEng::MakeUserFooter(char* out, int size) const { return lang::MakeUserFooter(out, size); }

int CLangEng::MakeUserLine(char* out, int size, int method, const char16_t* id,
                           const char16_t* name) const {
  return lang::MakeUserLine(kEnglish, out, size, method, id, name);
}
