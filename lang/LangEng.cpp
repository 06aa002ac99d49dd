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

CLangEng::CLangEng() : CLangTexts(kEnglish) {}
