// The parts of the report texts that both languages share: the column
// blocks under the titles and the record and user lines.
#pragma once

#include <string_view>

#include "lang/ReportText.h"

namespace lang {

inline constexpr size_t kRecordRuleWidth = 63;
inline constexpr size_t kUserRuleWidth = 54;
inline constexpr int kMethodCount = 6;

// Method names by method index; each 14 bytes in CP932.
using MethodTable = std::u16string_view[kMethodCount];

// Rule line, column heads, rule line.
void AppendRecordColumns(ReportText& text);
void AppendUserColumns(ReportText& text);

// date: twelve units YYMMDDhhmmss. Null strings count as empty, a null date
// as blanks.
void AppendRecordLine(ReportText& text, int photo, const char16_t* date, const char16_t* id,
                      const char16_t* name);
// A method outside the table gets the blank entry, so the columns still line up.
void AppendUserLine(ReportText& text, const MethodTable& methods, int method, const char16_t* id,
                    const char16_t* name);

}  // namespace lang
