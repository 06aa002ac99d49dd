// What sets one language apart from the other: its catalogue and the words
// of its report texts. CLangTexts builds every text from one of these.
#pragma once

#include <string>
#include <string_view>

#include "lang/Catalogue.h"
#include "lang/ReportLayout.h"

namespace lang {

struct LanguageTexts {
  const CatalogueEntry* catalogue;  // kMessageCount entries
  const CatalogueEntry* viewTexts;  // kViewMessageCount entries
  MethodTable methods;
  // The record header's count line: lead, one count, middle, the other, tail.
  std::u16string_view recordTitle;
  std::u16string_view recordCountLead;
  bool totalFirst;  // the file's total before this report's count
  std::u16string_view recordCountMiddle;
  std::u16string_view recordCountTail;
  std::u16string_view recordFooter;
  // The user list header's count line: lead, the count, tail.
  std::u16string_view userTitle;
  std::u16string_view userCountLead;
  std::u16string_view userCountTail;
};

}  // namespace lang
