// A person's working periods, cut from the passages alone: a period begins
// with a passage that comes at least the gap after the person's previous
// one and belongs to the date of its first passage, so a night shift stays
// on the day it began. A passage under a minute after the previous one is
// a double reading at the door: it is part of the period but not counted.
// No shift rules: only what holds for any passages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace views {

inline constexpr int kDefaultPeriodGapHours = 6;
inline constexpr int kMinPeriodGapHours = 1;
inline constexpr int kMaxPeriodGapHours = 24;
// A stay above this is flagged: a passage was probably missed between two shifts.
inline constexpr long long kLongStaySeconds = 16LL * 3600;

struct Period {
  std::string_view id;
  std::string_view name;  // of the first passage
  std::string first;      // twelve digits YYMMDDhhmmss
  std::string last;
  long long stay = 0;       // seconds from the first passage to the last
  long long lateNight = 0;  // of them, those between 22:00 and 05:00
  long long passages = 0;   // double readings not counted
  bool OnePassage() const { return passages == 1; }
  bool Long() const { return stay > kLongStaySeconds; }
  bool Flagged() const { return OnePassage() || Long(); }
};

// Seconds from 2000-01-01 00:00 to the moment of twelve digits YYMMDDhhmmss.
int64_t DigitsSeconds(std::string_view digits);
// 0 for Sunday to 6 for Saturday, of the date of six or more digits YYMMDD.
int Weekday(std::string_view digits);
// The days in the month of digits YYMM...
int DaysInMonth(std::string_view digits);
// The part of [first, last] inside 22:00 to 05:00 of any day.
long long LateNightSeconds(int64_t first, int64_t last);

// Takes one person's passages after another, each person's newest first
// (as the people spill gives them), and hands on every period once it is
// complete, each person's newest first.
class PeriodBuilder {
 public:
  using Emit = std::function<bool(const Period&)>;
  PeriodBuilder(int gapHours, Emit emit)
      : m_GapSeconds(int64_t{gapHours} * 3600), m_Emit(std::move(emit)) {}
  // date: twelve digits. False when emit failed.
  bool Add(std::string_view id, std::string_view name, std::string_view date);
  // Hands on the last period.
  bool Finish();

 private:
  void Start(std::string_view id, std::string_view name, std::string_view date, int64_t seconds);

  int64_t m_GapSeconds;
  Emit m_Emit;
  bool m_bOpen = false;
  std::string m_Id;
  std::string m_Name;
  std::string m_Newest;
  std::string m_Oldest;
  int64_t m_NewestSeconds = 0;
  int64_t m_OldestSeconds = 0;
  long long m_Passages = 0;
  long long m_Doubles = 0;
};

}  // namespace views
