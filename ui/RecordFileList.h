// The record field's text as one or several record files. A text that
// begins with a double quote lists files, each in double quotes, separated
// by spaces ("…/TIME0001.TXT" "…/door2/TIME0001.TXT"); any other text is
// one path, exactly as typed.
#pragma once

#include <string>
#include <vector>

// The paths of a record field text: the text itself when it is not a
// well-formed list.
std::vector<std::u16string> SplitRecordFileText(const std::u16string& text);

// The record field text for paths: a single path as it is, several as a list.
std::u16string JoinRecordFileTexts(const std::vector<std::u16string>& paths);
