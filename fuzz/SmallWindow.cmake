# Makes the copy of the record-file reader with small windows (see
# CMakeLists.txt). Stops when a constant is no longer where it was.
file(READ ${IN} text)
foreach(pair
    "kWindowSize = size_t{1} << 20|kWindowSize = 256"
    "kLookAhead = size_t{64} << 10|kLookAhead = 16"
    "kJumpWindowSize = size_t{128} << 10|kJumpWindowSize = 32")
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 from)
  list(GET parts 1 to)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "SmallWindow.cmake: '${from}' is not in ${IN}; update the fuzz build")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
endforeach()
file(WRITE ${OUT} "// Generated from platform/TextReader.cpp with small windows; do not edit.\n${text}")
