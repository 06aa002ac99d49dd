// The PNG images of the program icon, compiled in by the build (see
// app/EmbedPngs.cmake), smallest first.
#pragma once

#include <cstddef>

struct EmbeddedImage {
  int pixels;  // width and height
  const unsigned char* data;
  size_t size;
};

extern const EmbeddedImage kProgramIconImages[];
extern const size_t kProgramIconImageCount;
