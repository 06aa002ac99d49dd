// The names of everything a job writes, each relative to the folder it is
// written in: the job folder's number, the month folders and reports, the
// work file, the photos and the user list.
#pragma once

#include <string>

#include "engine/RecordIndex.h"
#include "platform/Utf.h"

inline constexpr char16_t kJobFolderNumberOpen[] = u"-(";  // TIME0001-(1)
inline constexpr char16_t kJobFolderNumberClose[] = u")";
// A job of several record files: TIME0001-TIME0004, or TIME0001-x2.
inline constexpr char16_t kJobFolderRangeSeparator[] = u"-";
inline constexpr char16_t kJobFolderCountPrefix[] = u"-x";
inline constexpr char16_t kWorkFileName[] = u"tmp.txt";
inline constexpr char16_t kUserListName[] = u"UserList.txt";
inline constexpr char16_t kPhotoFolderName[] = u"Photo";
inline constexpr char16_t kReportExtension[] = u".txt";
inline constexpr char16_t kPhotoExtension[] = u".jpg";
// Record dates carry two-digit years; names carry the century before them.
inline constexpr char16_t kCentury[] = u"20";
inline constexpr char16_t kParentFolder[] = u"..";

// The month folder's and its report's stem: 20YYMM.
inline std::u16string MonthName(const RecordIndex& entry) { return entry.time.Month().Name(); }

// A month prepared ahead of the month step until it is moved into place:
// .20YYMM.partial in the job folder, so that no one takes it for output.
inline constexpr char16_t kPreparedMonthPrefix[] = u".";
inline constexpr char16_t kPreparedMonthSuffix[] = u".partial";
inline std::u16string PreparedMonthFolderName(const std::u16string& month) {
  return kPreparedMonthPrefix + month + kPreparedMonthSuffix;
}

// A photo's file name: 20YYMMDDhhmmss.jpg; the n-th photo of the same
// second in a job (n from 2) 20YYMMDDhhmmss-n.jpg, so none is overwritten.
inline constexpr char16_t kPhotoNumberSeparator[] = u"-";
inline std::u16string PhotoFileName(const RecordIndex& entry, int n = 1) {
  std::u16string name =
      kCentury + std::u16string(entry.time.Digits(), platform::RecordTime::kDigits);
  if (n > 1) name += kPhotoNumberSeparator + platform::FromAscii(std::to_string(n));
  return name + kPhotoExtension;
}
