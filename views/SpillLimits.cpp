/*
 * Keeps one set of limits for the whole program; the scoped object replaces it and puts the
 * earlier values back when it ends.
 */
#include "views/SpillLimits.h"

namespace views {
namespace {

SpillLimits& Limits() {
  static SpillLimits limits;
  return limits;
}

}  // namespace

const SpillLimits& ViewSpillLimits() { return Limits(); }

ScopedSpillLimitsForTesting::ScopedSpillLimitsForTesting(const SpillLimits& limits)
    : m_Before(Limits()) {
  Limits() = limits;
}

ScopedSpillLimitsForTesting::~ScopedSpillLimitsForTesting() { Limits() = m_Before; }

}  // namespace views
