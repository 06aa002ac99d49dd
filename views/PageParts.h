// What every page of the job shares: the document head with its style
// sheet (screen and print), cells, links and the bar above the heading
// that leads back to the index and on to the neighbouring months.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "views/ViewRecord.h"

namespace views {

// Everything up to and including <body>; extraStyle goes after the shared
// style sheet.
void AppendDocumentHead(std::string& out, const ViewTexts& texts, const std::string& title,
                        std::string_view extraStyle = {});
// "</body></html>".
void AppendDocumentTail(std::string& out);
// <tag>text</tag>, text escaped.
void AppendCell(std::string& out, const char* tag, std::string_view text);
// <a href="href">text</a>, both escaped.
void AppendLink(std::string& out, std::string_view href, std::string_view text);

// One link of the bar at the top of a page; an empty href leaves a slot
// with the text alone, so the bar does not shift between pages.
struct NavLink {
  std::string href;
  std::string text;
  const char* rel = nullptr;  // "prev", "next" or null
};
void AppendNavBar(std::string& out, std::initializer_list<NavLink> links);

}  // namespace views
