// The single-instance rule: the first copy holds a lock named after the
// program until it exits; later copies find it taken.
#pragma once

#include <memory>

class CSingleInstance {
 public:
  explicit CSingleInstance(const char* name);
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // False in a second copy, or when the lock cannot be had.
  bool IsFirstCopy() const { return m_bFirstCopy; }

 private:
  struct Lock;
  std::unique_ptr<Lock> m_pLock;
  bool m_bFirstCopy = false;
};
