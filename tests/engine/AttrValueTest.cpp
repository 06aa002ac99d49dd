#include <gtest/gtest.h>

#include "engine/AttrValue.h"

namespace {

std::u16string Value(const std::string& line, const std::string& key, int size) {
  std::u16string field(static_cast<size_t>(size) + 4, u'#');  // '#' shows writes past the field
  GetAttrValue(line, key, size, static_cast<int>(key.size()), field.data());
  return field;
}

TEST(AttrValue, FixedWidthValues) {
  struct Case {
    std::string line;
    std::string key;
    int size;
    std::u16string field;  // the whole field with its terminator and what follows
  };
  const Case cases[] = {
      {"id=\"42\" name=\"Sato\"", "id=\"", 15, std::u16string(u"42            ") + u'\0' + u"####"},
      {"name=\"ABCDEFGHIJKLMNOPQRST\"", "name=\"", 19,
       std::u16string(u"ABCDEFGHIJKLMNOPQR") + u'\0' + u"####"},
      {"id=\"1\"", "name=\"", 19, std::u16string(18, u' ') + u'\0' + u"####"},
      {"name=\"\"", "name=\"", 19, std::u16string(18, u' ') + u'\0' + u"####"},
      // The first occurrence wins, also as the tail of another attribute's name.
      {"userid=\"7\" id=\"42\"", "id=\"", 15, std::u16string(u"7             ") + u'\0' + u"####"},
      // A line that ends inside the value: the rest of the line, unpadded.
      {"id=\"12", "id=\"", 15, std::u16string(u"12") + u'\0' + std::u16string(16, u'#')},
      {"id=\"\xE9\xFF\"", "id=\"", 15,
       std::u16string(u"\u00E9\u00FF            ") + u'\0' + u"####"},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.line, c.key, c.size), c.field) << c.line;
}

}  // namespace
