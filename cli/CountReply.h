// What a person typed at the count question: y, yes, n or no in any case,
// in ASCII or full-width letters, or はい / いいえ; anything else is no answer.
#pragma once

#include <string_view>

enum class CountReply { Yes, No, Unclear };

// line: one line as typed, in UTF-8, with or without its line end.
CountReply ReadCountReply(std::string_view line);
