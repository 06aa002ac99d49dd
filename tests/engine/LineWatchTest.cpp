// What a step looks at in a line as it streams past is what it would find
// in the line held whole, wherever the pieces are cut.
#include "engine/LineWatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The line cut into pieces at the given places, in order.
std::vector<std::string_view> Cut(std::string_view line, std::vector<size_t> cuts) {
  std::vector<std::string_view> pieces;
  size_t from = 0;
  cuts.push_back(line.size());
  for (const size_t at : cuts) {
    if (at > from) pieces.push_back(line.substr(from, at - from));
    from = std::max(from, at);
  }
  return pieces;
}

// Every way of cutting the line in two and in three pieces.
std::vector<std::vector<size_t>> Cuts(size_t size) {
  std::vector<std::vector<size_t>> cuts = {{}};
  for (size_t a = 1; a < size; ++a) {
    cuts.push_back({a});
    for (size_t b = a + 1; b < size; b += 3) cuts.push_back({a, b});
  }
  return cuts;
}

// The line from the key's first occurrence on, as the whole line gives it.
std::string FromKey(const std::string& line, const std::string& key, size_t keep, bool quote) {
  const size_t at = line.find(key);
  if (at == std::string::npos) return {};
  std::string text = line.substr(at, keep);
  const size_t close = quote ? text.find('"', key.size()) : std::string::npos;
  return close == std::string::npos ? text : text.substr(0, close + 1);
}

struct WatchCase {
  std::string line;
  std::string key;
  size_t keep;
};

const WatchCase kCases[] = {
    // Digits read after a quote that ends the time value early.
    {"x time=\"2013-04-02 08000\"33!v", "time=\"20", 25},
    {"time=\"2013-05-21 14:30:00\" id=\"1001\"", "time=\"20", 25},
    {"userid=\"7\" id=\"1001\" name=\"Sato\"", "id=\"", 18},
    {"id=\"123456789012345678\"", "id=\"", 18},
    {"a name=\"Sa", "name=\"", 24},
    {"ttime=\"2time=\"2013", "time=\"20", 25},
    {"no key here \"", "id=\"", 18},
    {"id=\"", "id=\"", 18},
};

TEST(LineWatch, FindsAndKeepsWhatTheWholeLineGives) {
  for (const WatchCase& c : kCases) {
    for (const bool quote : {false, true}) {
      for (const std::vector<size_t>& cuts : Cuts(c.line.size())) {
        KeyCapture capture(c.key, c.keep,
                           quote ? KeyCapture::Until::Quote : KeyCapture::Until::Keep);
        KeySearch search(c.key);
        std::string after;
        for (const std::string_view piece : Cut(c.line, cuts)) {
          capture.Feed(piece);
          after += search.Feed(piece);
        }
        const size_t at = c.line.find(c.key);
        SCOPED_TRACE(c.line + " cut " + std::to_string(cuts.empty() ? 0 : cuts[0]));
        ASSERT_EQ(capture.Found(), at != std::string::npos);
        ASSERT_EQ(capture.Text(), FromKey(c.line, c.key, c.keep, quote));
        ASSERT_EQ(after, at == std::string::npos ? "" : c.line.substr(at + c.key.size()));
      }
    }
  }
}

TEST(LineWatch, HashIsTheWholeLinesWhereverCut) {
  const std::string line = "time=\"2013-05-21 14:30:00\" id=\"1001\"" + std::string(300, 'n');
  // Held whole, it is hashed at once.
  LineHash hash;
  hash.Feed(line, true);
  const uint64_t whole = hash.Digest();
  for (const std::vector<size_t>& cuts : Cuts(40)) {
    hash.Reset();
    const std::vector<std::string_view> pieces = Cut(line, cuts);
    for (size_t i = 0; i < pieces.size(); ++i) hash.Feed(pieces[i], i + 1 == pieces.size());
    ASSERT_EQ(hash.Digest(), whole);
  }
  hash.Reset();
  const uint64_t empty = hash.Digest();
  hash.Reset();
  hash.Feed("", true);
  EXPECT_EQ(hash.Digest(), empty) << "an empty line";
  EXPECT_NE(empty, whole);
}

}  // namespace
