#include "views/PageParts.h"

#include "views/ViewText.h"

namespace views {
namespace {

// Thumbnails keep the photos' proportions inside a fixed box, so the table
// does not move as they load. The photo is the last cell of a row: the rows
// carry no class or size of their own, since a month's rows are most of the
// page's bytes. Charts are grey and black with their numbers written on
// them, so they read the same without colour and on paper; on screen the
// folded table's summary names the chart, on paper the caption does. In print the
// tables fill the A4 width in a small type with small photos, rows kept
// whole and the head repeated: a month of busy days takes a third of the
// paper it took at screen size.
constexpr char kStyle[] =
    "body{font-family:sans-serif;margin:1em;color:#000;background:#fff}\n"
    "h1{font-size:1.4em}\n"
    "h1 small{font-weight:normal;margin-left:1em}\n"
    "table{border-collapse:collapse}\n"
    "th,td{border:1px solid #888;padding:2px 8px;text-align:left;vertical-align:middle}\n"
    "th{background:#eee}\n"
    ".records td:last-child{padding:1px}\n"
    ".records img{display:block;width:60px;height:80px;object-fit:contain}\n"
    "nav{display:flex;gap:1.5em;margin-bottom:.5em}\n"
    "nav span{color:#888}\n"
    "figure{margin:.5em 0 1em}\n"
    "figure svg{display:block;max-width:100%;height:auto}\n"
    "svg .b{fill:#777;stroke:#000;stroke-width:.5}\n"
    "svg text{font-size:9px;fill:#000}\n"
    "svg .axis{stroke:#000;stroke-width:1}\n"
    "details table{margin-top:.3em}\n"
    "@media screen{figcaption{display:none}}\n"
    ".provenance td,.provenance th{border:none;padding:1px 8px 1px 0}\n"
    "@page{size:A4;margin:10mm}\n"
    "@media print{body{margin:0;font-size:8pt}a{color:inherit;text-decoration:none}"
    "nav,details{display:none}"
    "table{width:100%}th,td{padding:0 3px}"
    ".records img{width:30px;height:40px}"
    "thead{display:table-header-group}tr{break-inside:avoid}figure{break-inside:avoid}"
    // On paper the chart spans the page and its numbers stay legible.
    "figure svg{width:100%}svg text{font-size:12px;font-weight:bold}}\n";

}  // namespace

void AppendDocumentHead(std::string& out, const ViewTexts& texts, const std::string& title,
                        std::string_view extraStyle) {
  out += "<!DOCTYPE html>\n<html lang=\"";
  AppendHtml(out, texts.language);
  out +=
      "\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  AppendHtml(out, title);
  out += "</title>\n<style>\n";
  out += kStyle;
  out += extraStyle;
  out += "</style>\n</head>\n<body>\n";
}

void AppendDocumentTail(std::string& out) { out += "</body>\n</html>\n"; }

void AppendCell(std::string& out, const char* tag, std::string_view text) {
  out += '<';
  out += tag;
  out += '>';
  AppendHtml(out, text);
  out += "</";
  out += tag;
  out += '>';
}

void AppendLink(std::string& out, std::string_view href, std::string_view text) {
  out += "<a href=\"";
  AppendHtml(out, href);
  out += "\">";
  AppendHtml(out, text);
  out += "</a>";
}

void AppendNavBar(std::string& out, std::initializer_list<NavLink> links) {
  out += "<nav>";
  for (const NavLink& link : links) {
    if (link.href.empty()) {
      AppendCell(out, "span", link.text);
      continue;
    }
    out += "<a href=\"";
    AppendHtml(out, link.href);
    out += '"';
    if (link.rel != nullptr) {
      out += " rel=\"";
      out += link.rel;
      out += '"';
    }
    out += '>';
    AppendHtml(out, link.text);
    out += "</a>";
  }
  out += "</nav>\n";
}

}  // namespace views
