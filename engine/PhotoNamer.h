// The names of a month's photos in report order. Records of one second are
// neighbours in the sorted index: the first photo keeps the plain name, the
// next ones are numbered (20130521143000-2.jpg), so none is overwritten.
#pragma once

#include <string>

#include "engine/OutputNames.h"
#include "engine/RecordIndex.h"

class PhotoNamer {
 public:
  // The name of entry's photo, the next of its second.
  std::u16string Next(const RecordIndex& entry) {
    if (m_nThisSecond == 0 || m_Second != entry.time) {
      m_Second = entry.time;
      m_nThisSecond = 0;
    }
    return PhotoFileName(entry, ++m_nThisSecond);
  }

 private:
  platform::RecordTime m_Second{};  // of the photo named last
  int m_nThisSecond = 0;            // photos named in it
};
