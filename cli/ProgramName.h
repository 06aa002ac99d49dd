// How korvel-convert names itself at the start of each line it writes
// about a job or its arguments.
#pragma once

inline constexpr char kProgramPrefix[] = "korvel-convert: ";
