// Folder names that a shell, a splitter or an option parser would trip over.
#pragma once

#include <string>

namespace testing_support {

inline const std::string kHostileFolders[] = {
    "with space",
    "double\"quote",
    "single'quote",
    "semi;colon",
    "-leading-dash",
    "--lang=ja",
    "$(touch x)`id`*?|&<>",
    "back\\slash",
    "new\nline",
    "M\xC3\xBCller \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",  // Müller 日本語
};

}  // namespace testing_support
