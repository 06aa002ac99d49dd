// An access record file in a fresh input folder and an empty save folder.
#pragma once

#include <filesystem>
#include <string>

#include "support/ScriptedJob.h"
#include "support/TempDir.h"

namespace testing_support {

struct AccessJob {
  TempDir dir;
  std::filesystem::path recordFile = dir / "in" / "TIME0001.TXT";
  std::filesystem::path saveFolder = dir / "out";
  std::filesystem::path jobFolder = saveFolder / "TIME0001";

  explicit AccessJob(const std::string& contents) {
    std::filesystem::create_directories(recordFile.parent_path());
    std::filesystem::create_directories(saveFolder);
    WriteFile(recordFile, contents);
  }
  JobResult Run(ScriptedJob& job) {
    return job.Run(U16(recordFile.string()), U16(saveFolder.string()));
  }
};

}  // namespace testing_support
