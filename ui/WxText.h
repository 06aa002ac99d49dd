// The program keeps its text in UTF-16; the toolkit speaks wxString.
#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

wxString ToWx(std::u16string_view text);
std::u16string FromWx(const wxString& text);
