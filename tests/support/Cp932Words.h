// The Japanese words of the report files in CP932, written out byte by byte
// so that a test compares output bytes with bytes it did not compute.
#pragma once

#include <string>

namespace testing_support::cp932 {

inline const std::string kSousaRireki = "\x91\x80\x8D\xEC\x97\x9A\x97\xF0";     // 操作履歴
inline const std::string kRirekiKensuu = "\x97\x9A\x97\xF0\x8C\x8F\x90\x94";    // 履歴件数
inline const std::string kKen = "\x8C\x8F";                                     // 件
inline const std::string kUchi = "\x93\xE0";                                    // 内
inline const std::string kRirekiShuuryou = "\x97\x9A\x97\xF0\x8F\x49\x97\xB9";  // 履歴終了
inline const std::string kUserIchiran =
    "\x83\x86\x81\x5B\x83\x55\x81\x5B\x88\xEA\x97\x97";                        // ユーザー一覧
inline const std::string kTourokuKensuu = "\x93\x6F\x98\x5E\x8C\x8F\x90\x94";  // 登録件数
inline const std::string kKaoNinshou = "\x8A\xE7\x94\x46\x8F\xD8";             // 顔認証
inline const std::string kTo = "\x82\xC6";                                     // と
inline const std::string kShashin = "\x8E\xCA\x90\x5E";                        // 写真
inline const std::string kCard = "\x83\x4A\x81\x5B\x83\x68";                   // カード

}  // namespace testing_support::cp932
