/*
 * Lays out the fixed-width columns of the record and user reports. The column functions write the
 * heads and the line functions write one row each, so widths must change in both together. Id and
 * name are appended without padding: rows line up only if the caller passes them already padded.
 */
#include "lang/ReportLayout.h"

#include "lang/LangBase.h"

namespace lang {

// The rule width is the sum of the columns and their bars: 3 + 1 + 21 + 1 + 16 + 1 + 20 = 63.
void AppendRecordColumns(ReportText& text) {
  text.AppendRepeated(u'=', kRecordRuleWidth);
  text.Append(u'\n');
  text.Append(u" P |         Date        |       ID       |        Name        \n");
  text.AppendRepeated(u'=', kRecordRuleWidth);
  text.Append(u'\n');
}

void AppendUserColumns(ReportText& text) {
  text.AppendRepeated(u'=', kUserRuleWidth);
  text.Append(u'\n');
  text.Append(u"     Method     |       ID       |        Name        \n");
  text.AppendRepeated(u'=', kUserRuleWidth);
  text.Append(u'\n');
}

void AppendRecordLine(ReportText& text, int photo, const char16_t* date, const char16_t* id,
                      const char16_t* name) {
  // Date units in stored order, with the separators that make it read
  // 20YY-MM-DD hh:mm:ss.
  static constexpr char16_t kBefore[12] = {u'\0', u'\0', u'-', u'\0', u'-', u'\0',
                                           u' ',  u'\0', u':', u'\0', u':', u'\0'};
  text.Append(u' ');
  text.Append(photo == 1 ? u'@' : u' ');
  text.Append(u" | 20");
  for (int i = 0; i < 12; ++i) {
    // The separator goes in before its digit, so 130524093005 becomes 2013-05-24 09:30:05. A null
    // date still gets its separators, which keeps the column 19 units wide.
    if (kBefore[i] != u'\0') text.Append(kBefore[i]);
    text.Append(date != nullptr ? date[i] : u' ');
  }
  text.Append(u" | ");
  text.AppendTerminated(id);
  text.Append(u" | ");
  text.AppendTerminated(name);
  text.Append(u" \n");
}

void AppendUserLine(ReportText& text, const MethodTable& methods, int method, const char16_t* id,
                    const char16_t* name) {
  // Both ends are tested because method indexes the table directly; -1 or 6 falls back to
  // kMethodUnnamed.
  const bool known = method >= 0 && method < kMethodCount;
  text.Append(u' ');
  text.Append(methods[known ? method : kMethodUnnamed]);
  text.Append(u" | ");
  text.AppendTerminated(id);
  text.Append(u" | ");
  text.AppendTerminated(name);
  text.Append(u" \n");
}

}  // namespace lang
