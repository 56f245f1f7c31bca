#pragma once
// Web downloads into files, each on a thread of the client's own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace host {

struct DownloadProgress {
  std::int64_t received = 0;  // bytes so far
  std::int64_t total = -1;    // bytes to receive; -1 when the server did not say
  int percent = 0;            // 0 when the total is unknown
};

// Called on the download's thread, once per change of the received count,
// in order. The call for the last bytes comes after the file is complete.
// Nothing is called for a failed or aborted download.
using DownloadProgressHandler = std::function<void(const DownloadProgress&)>;

class DownloadClient {
 public:
  virtual ~DownloadClient() = default;  // aborts running downloads and waits for them
  // Starts downloading `address` into `file` and returns at once. The
  // handler is destroyed, on the download's thread, when the download ends.
  virtual void DownloadFileAsync(const std::string& address, const std::string& file,
                                 DownloadProgressHandler onProgress) = 0;
};

// libcurl, HTTP and HTTPS only. A failed download (an HTTP error status, a
// cut connection, a stall of 30 seconds) removes its partial file.
std::unique_ptr<DownloadClient> MakeCurlDownloadClient();

}  // namespace host
