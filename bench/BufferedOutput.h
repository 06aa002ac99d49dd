// A file written through one large buffer with write(2): the generator's
// output is hundreds of megabytes, so every byte must not cost a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class BufferedOutput {
 public:
  explicit BufferedOutput(size_t bufferSize = size_t{8} << 20);
  ~BufferedOutput();
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  // Creates or empties the file. False, with Error() set, when it can't.
  bool Create(const std::string& path);

  void Append(std::string_view bytes) { Append(bytes.data(), bytes.size()); }
  void Append(const char* data, size_t size);

  // Flushes and closes; false when any write or the close failed.
  bool Close();

  uint64_t BytesWritten() const { return written_ + used_; }
  const std::string& Error() const { return error_; }

 private:
  void Flush();

  std::vector<char> buffer_;
  size_t used_ = 0;
  uint64_t written_ = 0;
  int fd_ = -1;
  std::string path_;
  std::string error_;
};

}  // namespace bench
