#include "app/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "engine/ui/button.h"
#include "engine/world.h"
#include "host/util/runner.h"
#include "host/util/util.h"

namespace app {

LineReader::LineReader(int fd) : fd_(fd), thread_([this] { Loop(); }) {}

LineReader::~LineReader() {
  stop_.store(true);
  thread_.join();
}

std::vector<std::string> LineReader::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(lines_, {});
}

void LineReader::Add(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
}

void LineReader::Loop() {
  std::string partial;
  char buffer[4096];
  // poll() ignores a negative descriptor instead of reporting it.
  while (fd_ >= 0 && !stop_.load()) {
    pollfd watched{fd_, POLLIN, 0};
    const int ready = ::poll(&watched, 1, kPollMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (watched.revents & (POLLNVAL | POLLERR)) != 0) break;
    if (ready == 0) continue;
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;  // end of input, or an error
    partial.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = partial.find('\n')) != std::string::npos;) {
      Add(partial.substr(0, end));
      partial.erase(0, end + 1);
    }
  }
  if (!partial.empty() && !stop_.load()) Add(std::move(partial));
  ended_.store(true);
}

void TerminalCommands::Awake() { reader_ = std::make_unique<LineReader>(fd_); }

void TerminalCommands::Update() {
  if (!reader_) return;
  for (const std::string& line : reader_->Take()) Execute(line);
  if (reader_->ended()) reader_.reset();  // joins at once: the thread is done
}

void TerminalCommands::OnDestroy() { reader_.reset(); }

void TerminalCommands::Execute(std::string_view line) {
  const auto space = line.find_first_not_of(' ');
  line.remove_prefix(space == std::string_view::npos ? line.size() : space);
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  if (line.empty()) return;
  if (line == "quit") {
    host::Runner::Quit(0);
    return;
  }
  if (line.starts_with("click ")) {
    std::string_view path = line.substr(6);
    const std::size_t slash = path.find('/');
    engine::SceneObject* target = world().Find(path.substr(0, slash));
    if (target != nullptr && slash != std::string_view::npos)
      target = host::Util::Child(target, path.substr(slash + 1));
    auto* button = target ? target->GetComponent<engine::ui::Button>() : nullptr;
    if (button != nullptr) {
      button->Click();
      return;
    }
    world().log().Warning("terminal: no button at " + std::string(path));
    return;
  }
  world().log().Warning("terminal: unknown command '" + std::string(line) +
                        "' (click PATH or quit)");
}

}  // namespace app
