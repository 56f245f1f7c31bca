#include "host/bus/controller.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "host/runtime.h"

namespace host {

Controller& Controller::Instance() { return Runtime::Current().controller(); }

void Controller::InitializeController() {
  std::lock_guard lock(m_syncRoot);
  m_commandMap.clear();
  m_viewCmdMap.clear();
}

void Controller::RegisterCommand(const std::string& name, CommandClass command) {
  std::lock_guard lock(m_syncRoot);
  m_commandMap.insert_or_assign(name, command);
}

void Controller::RemoveCommand(const std::string& name) {
  std::lock_guard lock(m_syncRoot);
  m_commandMap.erase(name);
}

bool Controller::HasCommand(const std::string& name) const {
  std::lock_guard lock(m_syncRoot);
  return m_commandMap.contains(name);
}

Controller::ViewEntry* Controller::FindLiveEntry(IView& view) {
  const auto found =
      std::find_if(m_viewCmdMap.begin(), m_viewCmdMap.end(),
                   [&](const ViewEntry& entry) { return entry.view == &view && entry.life; });
  return found == m_viewCmdMap.end() ? nullptr : &*found;
}

void Controller::RegisterViewCommand(IView& view, const std::vector<std::string>& names) {
  auto* object = dynamic_cast<engine::Object*>(&view);
  if (object == nullptr)
    throw std::invalid_argument("RegisterViewCommand: a view must be an engine object");
  std::lock_guard lock(m_syncRoot);
  // Drop destroyed views, so a new view at a reused address starts afresh.
  std::erase_if(m_viewCmdMap, [](const ViewEntry& entry) { return !entry.life; });
  ViewEntry* entry = FindLiveEntry(view);
  if (entry == nullptr) {
    m_viewCmdMap.push_back({engine::Handle<engine::Object>(object), &view, {}});
    entry = &m_viewCmdMap.back();
  }
  for (const std::string& name : names) {
    if (std::find(entry->names.begin(), entry->names.end(), name) == entry->names.end()) {
      entry->names.push_back(name);
    }
  }
}

void Controller::RemoveViewCommand(IView& view, const std::vector<std::string>& names) {
  std::lock_guard lock(m_syncRoot);
  ViewEntry* entry = FindLiveEntry(view);
  if (entry == nullptr) return;
  for (const std::string& name : names) {
    const auto found = std::find(entry->names.begin(), entry->names.end(), name);
    if (found != entry->names.end()) entry->names.erase(found);
  }
}

void Controller::ExecuteCommand(IMessage& message) {
  std::optional<CommandClass> command;
  std::vector<Receiver> receivers;
  {
    std::lock_guard lock(m_syncRoot);
    if (const auto bound = m_commandMap.find(message.Name()); bound != m_commandMap.end()) {
      command = bound->second;
    } else {
      for (const ViewEntry& entry : m_viewCmdMap) {
        if (entry.life && std::find(entry.names.begin(), entry.names.end(), message.Name()) !=
                              entry.names.end()) {
          receivers.push_back({entry.life, entry.view});
        }
      }
    }
  }
  if (command) {
    command->Create()->Execute(message);
    return;
  }
  for (const Receiver& receiver : receivers) {
    // An earlier receiver may have destroyed this one.
    if (receiver.life) receiver.view->OnMessage(message);
  }
}

}  // namespace host
