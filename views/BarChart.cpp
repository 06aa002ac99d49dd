#include "views/BarChart.h"

#include <algorithm>

#include "views/PageParts.h"
#include "views/ViewText.h"

namespace views {
namespace {

// In SVG user units: each bar has a slot wide enough for a five-digit
// number at the text size of the style sheet, and for its label: a
// character takes at most 6 at that size.
constexpr long long kSlot = 28;
constexpr long long kCharWidth = 6;
constexpr long long kLabelGap = 4;
constexpr long long kBarWidth = 20;
constexpr long long kPlotHeight = 100;
constexpr long long kTop = 14;     // room for the number above the tallest bar
constexpr long long kBottom = 14;  // room for the labels under the bars

void AppendNumber(std::string& out, long long value) { out += std::to_string(value); }

// A numeric attribute with its leading blank: ` name="value"`.
void AppendAttribute(std::string& out, const char* name, long long value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendNumber(out, value);
  out += '"';
}

// One bar of the chart with its number above it and its label below.
void AppendBar(std::string& out, const ChartBar& bar, long long slot, long long slotWidth,
               long long most, long long base, long long height) {
  const long long centre = slot + slotWidth / 2;
  // Whole units keep the output the same everywhere; a bar of at least
  // one record is never drawn flat.
  long long barHeight = most == 0 ? 0 : (bar.value * kPlotHeight + most / 2) / most;
  if (bar.value > 0) barHeight = std::max<long long>(barHeight, 1);
  out += "<rect class=\"b\"";
  AppendAttribute(out, "x", slot + (slotWidth - kBarWidth) / 2);
  AppendAttribute(out, "y", base - barHeight);
  AppendAttribute(out, "width", kBarWidth);
  AppendAttribute(out, "height", barHeight);
  out += "><title>";
  AppendHtml(out, bar.label);
  out += ": ";
  AppendNumber(out, bar.value);
  out += "</title></rect>";
  if (bar.value > 0) {
    out += "<text";
    AppendAttribute(out, "x", centre);
    AppendAttribute(out, "y", base - barHeight - 3);
    out += " text-anchor=\"middle\">";
    AppendNumber(out, bar.value);
    out += "</text>";
  }
  out += "<text";
  AppendAttribute(out, "x", centre);
  AppendAttribute(out, "y", height - 3);
  out += " text-anchor=\"middle\">";
  AppendHtml(out, bar.shortLabel);
  out += "</text>\n";
}

// The end of the folded part: the chart's figures as a table, for a screen reader and
// a screen; on paper the caption names the chart.
void AppendChartTable(std::string& out, const ChartTexts& texts,
                      const std::vector<ChartBar>& bars) {
  out += "</summary><table><thead><tr>";
  AppendCell(out, "th", texts.labelHead);
  AppendCell(out, "th", texts.valueHead);
  out += "</tr></thead><tbody>\n";
  for (const ChartBar& bar : bars) {
    out += "<tr>";
    AppendCell(out, "td", bar.label);
    AppendCell(out, "td", std::to_string(bar.value));
    out += "</tr>\n";
  }
}

}  // namespace

void AppendBarChart(std::string& out, const ChartTexts& texts, const std::vector<ChartBar>& bars) {
  long long most = 0;
  long long slotWidth = kSlot;
  for (const ChartBar& bar : bars) {
    most = std::max(most, bar.value);
    const auto label = static_cast<long long>(bar.shortLabel.size());
    slotWidth = std::max(slotWidth, label * kCharWidth + kLabelGap);
  }
  const long long width = std::max<long long>(1, static_cast<long long>(bars.size())) * slotWidth;
  const long long height = kTop + kPlotHeight + kBottom;
  const long long base = kTop + kPlotHeight;

  out += "<figure>\n<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" viewBox=\"0 0 ";
  AppendNumber(out, width);
  out += ' ';
  AppendNumber(out, height);
  out += '"';
  AppendAttribute(out, "width", width);
  AppendAttribute(out, "height", height);
  out += "><title>";
  AppendHtml(out, texts.caption);
  out += "</title><desc>";
  for (size_t i = 0; i < bars.size(); ++i) {
    if (i > 0) out += "; ";
    AppendHtml(out, bars[i].label);
    out += ": ";
    AppendNumber(out, bars[i].value);
  }
  out += "</desc>\n";
  for (size_t i = 0; i < bars.size(); ++i) {
    AppendBar(out, bars[i], static_cast<long long>(i) * slotWidth, slotWidth, most, base, height);
  }
  out += "<line class=\"axis\" x1=\"0\"";
  AppendAttribute(out, "y1", base);
  AppendAttribute(out, "x2", width);
  AppendAttribute(out, "y2", base);
  out += "/>\n</svg>\n<figcaption>";
  AppendHtml(out, texts.caption);
  out += "</figcaption>\n<details><summary>";
  AppendHtml(out, texts.caption);
  AppendChartTable(out, texts, bars);
  out += "</tbody></table></details>\n</figure>\n";
}

}  // namespace views
