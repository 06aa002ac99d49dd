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

CLangJpn::CLangJpn() : CLangTexts(kJapanese) {}
