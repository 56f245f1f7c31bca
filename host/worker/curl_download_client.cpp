#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <list>
#include <mutex>
#include <stop_token>
#include <thread>

#include "host/worker/download_client.h"

namespace host {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

DownloadProgress ProgressOf(std::int64_t received, std::int64_t total) {
  DownloadProgress progress{received, total, 0};
  if (total > 0) progress.percent = static_cast<int>(received * 100 / total);
  return progress;
}

// One transfer. The progress function reports every change of the received
// count except the one that completes the file: that one waits until the
// transfer has succeeded and the file is closed.
class Transfer {
 public:
  Transfer(std::stop_token stop, DownloadProgressHandler onProgress)
      : stop_(std::move(stop)), onProgress_(std::move(onProgress)) {}

  void Run(const std::string& address, const std::string& file) {
    if (!Fetch(address, file)) {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
      return;
    }
    if (received_ != reported_) onProgress_(ProgressOf(received_, total_));
  }

 private:
  bool Fetch(const std::string& address, const std::string& file) {
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) return false;
    {
      std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
      if (!out) return false;
      CURL* e = easy.get();
      curl_easy_setopt(e, CURLOPT_URL, address.c_str());
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 15L);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 30L);
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, out.get());
      curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
      curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
      if (curl_easy_perform(e) != CURLE_OK) return false;
      curl_off_t length = -1;
      curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      curl_off_t size = 0;
      curl_easy_getinfo(e, CURLINFO_SIZE_DOWNLOAD_T, &size);
      total_ = length;
      received_ = size;
      if (std::fflush(out.get()) != 0) return false;
    }
    return true;
  }

  static size_t Write(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
  }

  static int Progress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(self)->OnProgress(total, now);
  }

  int OnProgress(std::int64_t total, std::int64_t now) {
    if (stop_.stop_requested()) return 1;  // aborts the transfer
    const std::int64_t known = total > 0 ? total : -1;
    if (now == reported_ || now == known) return 0;
    reported_ = now;
    onProgress_(ProgressOf(now, known));
    return 0;
  }

  std::stop_token stop_;
  DownloadProgressHandler onProgress_;
  std::int64_t reported_ = 0;
  std::int64_t received_ = 0;
  std::int64_t total_ = -1;
};

class CurlDownloadClient final : public DownloadClient {
 public:
  CurlDownloadClient() { InitCurlOnce(); }
  ~CurlDownloadClient() override {
    std::list<Running> running;
    {
      std::lock_guard lock(mutex_);
      running.swap(running_);
    }
    // jthread: asks each transfer to stop, then joins it.
  }

  void DownloadFileAsync(const std::string& address, const std::string& file,
                         DownloadProgressHandler onProgress) override {
    std::lock_guard lock(mutex_);
    running_.remove_if([](const Running& r) { return r.done->load(); });
    auto done = std::make_shared<std::atomic<bool>>(false);
    running_.push_back({done, std::jthread([address, file, done, handler = std::move(onProgress)](
                                               std::stop_token stop) mutable {
                          {
                            Transfer transfer(std::move(stop), std::move(handler));
                            transfer.Run(address, file);
                          }  // the handler goes before the thread counts as done
                          done->store(true);
                        })});
  }

 private:
  struct Running {
    std::shared_ptr<std::atomic<bool>> done;
    std::jthread thread;
  };
  std::mutex mutex_;
  std::list<Running> running_;
};

}  // namespace

std::unique_ptr<DownloadClient> MakeCurlDownloadClient() {
  return std::make_unique<CurlDownloadClient>();
}

}  // namespace host
