// korvel-generate: writes a large access record file for the benchmark and
// prints what it wrote as key=value pairs on one line.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "bench/BufferedOutput.h"
#include "bench/RecordGenerator.h"

namespace {

// "500M", "2G", "123456": bytes, with binary K, M, G suffixes.
std::optional<uint64_t> ParseSize(const std::string& text) {
  size_t used = 0;
  unsigned long long value = 0;
  try {
    // stoull stops at the first character that is no digit and leaves its position in used: "500M"
    // gives 500 and used 3. Text without a number at its start, or a number beyond 64 bits, throws
    // and ends as nullopt.
    value = std::stoull(text, &used);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const std::string suffix = text.substr(used);
  if (suffix.empty() || suffix == "B") return value;
  if (suffix == "K" || suffix == "KiB") return value << 10;
  if (suffix == "M" || suffix == "MiB") return value << 20;
  if (suffix == "G" || suffix == "GiB") return value << 30;
  // Suffixes are matched whole and by case, so "12X" and "500m" are both refused.
  return std::nullopt;
}

// "1/3", "0.25", "1": a fraction with a denominator up to 1000000.
bool ParseShare(const std::string& text, bench::GeneratorOptions& options) {
  try {
    size_t used = 0;
    if (const size_t slash = text.find('/'); slash != std::string::npos) {
      options.photoNumerator = std::stoull(text.substr(0, slash), &used);
      // The number must reach up to the slash, so "1x/3" is refused.
      if (used != slash) return false;
      options.photoDenominator = std::stoull(text.substr(slash + 1), &used);
      // used counts from behind the slash; for "1/3" both sides are 1. A zero denominator stops
      // here because main may pass the options to RecordsForSize, which divides by it, before
      // CheckOptions sees them. A share above 1 such as "3/2" passes and is left to CheckOptions.
      return used == text.size() - slash - 1 && options.photoDenominator > 0;
    }
    const double share = std::stod(text, &used);
    // The range test is negated so that NaN, which stod can read from text, fails too.
    if (used != text.size() || !(share >= 0 && share <= 1)) return false;
    options.photoDenominator = 1000000;
    // 0.25 becomes 250000/1000000; rounding keeps a product just under a whole number from losing
    // one.
    options.photoNumerator = static_cast<uint64_t>(std::llround(share * 1000000));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// Exits with 2 for bad options, 1 when the file can't be created or written, and 0 otherwise, also
// after --help.
int main(int argc, char** argv) {
  CLI::App app{
      "Writes an access record file (TIMEnnnn.TXT format) for benchmarks. "
      "The same options always give the same bytes.",
      "korvel-generate"};
  bench::GeneratorOptions options;
  std::string output;
  std::string size;
  std::string share = "1/3";
  app.add_option("-o,--output", output, "File to write")->required();
  auto* records =
      app.add_option("-n,--records", options.records, "Number of records")->capture_default_str();
  app.add_option("-s,--size", size, "Target file size instead of a count, e.g. 500M or 2G")
      ->excludes(records);
  app.add_option("-m,--months", options.months, "Consecutive months from January 2010")
      ->capture_default_str();
  app.add_option("--photo-share", share, "Share of records with a photo: 1/3, 0.5, 0 ...")
      ->capture_default_str();
  app.add_option("--photo-bytes", options.photoBytes, "Decoded size of each photo")
      ->capture_default_str();
  app.add_option("--line-width", options.lineWidth, "Base64 characters per photo line")
      ->capture_default_str();
  app.add_option("--users", options.users, "Distinct users (id and name)")->capture_default_str();
  app.add_flag("--distinct-ids", options.distinctIds,
               "Every record a person of its own, in a scrambled order of ids");
  app.add_option("--seed", options.seed, "Seed of the generated values")->capture_default_str();
  app.add_option("--from", options.from, "Write only from this record (0-based)")
      ->capture_default_str();
  app.add_option("--take", options.take, "Write only this many records (0: to the end)")
      ->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // exit prints the help or the error and returns 0 for help; CLI11's various error codes all
    // become 2.
    return app.exit(error) == 0 ? 0 : 2;
  }

  // Must come before the size: RecordsForSize weighs the photos by this share.
  if (!ParseShare(share, options)) {
    std::cerr << "korvel-generate: bad --photo-share: " << share << "\n";
    return 2;
  }
  if (!size.empty()) {
    const std::optional<uint64_t> bytes = ParseSize(size);
    if (!bytes) {
      std::cerr << "korvel-generate: bad --size: " << size << "\n";
      return 2;
    }
    options.records = bench::RecordsForSize(options, *bytes);
  }
  // Also covers a count derived from --size. It comes before Create, which empties an existing
  // file, so refused options leave that file as it was.
  if (const std::string problem = bench::CheckOptions(options); !problem.empty()) {
    std::cerr << "korvel-generate: " << problem << "\n";
    return 2;
  }

  bench::BufferedOutput out;
  if (!out.Create(output)) {
    std::cerr << "korvel-generate: " << out.Error() << "\n";
    return 1;
  }
  const bench::GeneratorSummary summary = bench::WriteRecordFile(options, out);
  // WriteRecordFile returns no error, so a failed write shows here, before the summary is printed.
  if (!out.Close()) {
    std::cerr << "korvel-generate: " << out.Error() << "\n";
    return 1;
  }
  std::cout << "records=" << summary.records << " photos=" << summary.photos
            << " bytes=" << summary.bytes << " months=" << options.months << "\n";
  return 0;
}
