// The merge's table of record identities (engine/RecordMerge.cpp) beside
// std::unordered_map doing the same: each record of a file new to the job
// (the common case, and the one where only the table is paid for) looked
// up and inserted, the table growing as in a job. Each runs alone and in
// the scan's rhythm, where the record's lines are read between the time
// line's prefetch and the decision; "reading" is that reading without a
// table. Arguments: records, bytes read per record.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/LineWatch.h"
#include "engine/RecordMerge.h"

namespace {

// The time lines' hashes, made as the scan makes them.
const std::vector<uint64_t>& TimeLineHashes(size_t records) {
  static std::map<size_t, std::vector<uint64_t>> made;
  std::vector<uint64_t>& hashes = made[records];
  if (!hashes.empty()) return hashes;
  hashes.resize(records);
  LineHash lineHash;
  for (size_t i = 0; i < records; ++i) {
    char line[96];
    const int length = std::snprintf(
        line, sizeof line, "time=\"20%02zu-%02zu-%02zu %02zu:%02zu:%02zu\" id=\"%zu\" name=\"N\"",
        24 - i / 5000000 % 20, 1 + i / 400000 % 12, 1 + i / 13000 % 28, i / 540 % 24, i / 9 % 60,
        i % 60, 1000 + i % 997);
    lineHash.Reset();
    lineHash.Feed(std::string_view(line, static_cast<size_t>(length)), true);
    hashes[i] = RecordMerge::HashTimeLine(lineHash.Digest());
  }
  return hashes;
}

// Stands for the scan reading a record's lines: a pass over its bytes at
// memchr's speed, through a buffer far larger than the caches.
class LineReading {
 public:
  explicit LineReading(size_t recordBytes) : m_Step(recordBytes) {}
  bool Read() {
    static const std::string bytes(size_t{256} << 20, 'A');
    if (m_Step == 0) return false;
    if (m_At + m_Step > bytes.size()) m_At = 0;
    const void* found = std::memchr(bytes.data() + m_At, '\n', m_Step);
    m_At += m_Step;
    return found != nullptr;
  }

 private:
  size_t m_Step;
  size_t m_At = 0;
};

// What RecordMerge keeps per record, found the map's way: an identity in a
// vector, reached through std::unordered_map by the hash.
struct Identity {
  uint64_t hash;
  uint64_t offset;
  uint32_t countInFile;
  uint32_t kept;
  uint16_t file;
  uint16_t lastFile;
  bool hasPhoto;
};

bool MapDecide(std::unordered_map<uint64_t, uint32_t>& map, std::vector<Identity>& identities,
               uint64_t hash, uint64_t offset) {
  auto [slot, inserted] = map.try_emplace(hash, static_cast<uint32_t>(identities.size()));
  if (inserted) identities.push_back({hash, offset, 0, 0, 0, 0, false});
  Identity& identity = identities[slot->second];
  if (++identity.countInFile <= identity.kept) return true;
  identity.kept = identity.countInFile;
  return false;
}

void PerRecord(benchmark::State& state, size_t records) {
  state.counters["per_record"] = benchmark::Counter(
      static_cast<double>(records),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Table(benchmark::State& state, bool prefetch) {
  const auto& hashes = TimeLineHashes(static_cast<size_t>(state.range(0)));
  LineReading reading(static_cast<size_t>(state.range(1)));
  for (auto _ : state) {
    RecordMerge merge({u"unread"});
    // As the scan does: the prefetch at the time line, the decision once
    // the record's lines are read.
    for (size_t i = 0; i < hashes.size(); ++i) {
      if (prefetch) merge.Prefetch(hashes[i]);
      benchmark::DoNotOptimize(reading.Read());
      benchmark::DoNotOptimize(merge.Decide(0, i, false, hashes[i]));
    }
  }
  PerRecord(state, hashes.size());
}

void TablePrefetched(benchmark::State& state) { Table(state, true); }
void TableWithoutPrefetch(benchmark::State& state) { Table(state, false); }

void UnorderedMap(benchmark::State& state) {
  const auto& hashes = TimeLineHashes(static_cast<size_t>(state.range(0)));
  LineReading reading(static_cast<size_t>(state.range(1)));
  for (auto _ : state) {
    std::unordered_map<uint64_t, uint32_t> map;
    std::vector<Identity> identities;
    for (size_t i = 0; i < hashes.size(); ++i) {
      benchmark::DoNotOptimize(reading.Read());
      benchmark::DoNotOptimize(MapDecide(map, identities, hashes[i], i));
    }
  }
  PerRecord(state, hashes.size());
}

void Reading(benchmark::State& state) {
  const size_t records = static_cast<size_t>(state.range(0));
  LineReading reading(static_cast<size_t>(state.range(1)));
  for (auto _ : state) {
    for (size_t i = 0; i < records; ++i) benchmark::DoNotOptimize(reading.Read());
  }
  PerRecord(state, records);
}

// 500,000: the different records of bench/run --merge; 2,900 bytes: what
// the scan reads of an average record there.
void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Args({500000, 0})->Args({500000, 2900})->Args({2000000, 0})->Args({2000000, 2900});
  bench->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(TablePrefetched)->Apply(Sizes);
BENCHMARK(TableWithoutPrefetch)->Apply(Sizes);
BENCHMARK(UnorderedMap)->Apply(Sizes);
BENCHMARK(Reading)->Apply(Sizes);
BENCHMARK_MAIN();
