// A small bar chart as inline SVG: no script, grey bars with black edges and
// each bar's number written above it, so it reads without colour and on
// paper. The same numbers follow as a table (folded away on screen) and as
// the SVG's description, for screen readers and for copying.
#pragma once

#include <string>
#include <vector>

namespace views {

struct ChartBar {
  std::string label;       // in full, for the table and the bar's title ("2013-05-07")
  std::string shortLabel;  // under the bar ("7")
  long long value = 0;
};

struct ChartTexts {
  std::string caption;    // also the SVG's title
  std::string labelHead;  // the table's first column
  std::string valueHead;  // its second
};

// Appends a <figure> with the chart, bars left to right in the given order.
// Every bar has a slot of its own, as wide as its number and the longest
// label need, so any number of bars, one or many, never overlap.
void AppendBarChart(std::string& out, const ChartTexts& texts, const std::vector<ChartBar>& bars);

}  // namespace views
