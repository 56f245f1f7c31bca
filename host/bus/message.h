#pragma once
// Bus messages: a name with an optional body and type tag.

#include <optional>
#include <string>

#include "engine/value.h"

namespace host {

class IMessage {
 public:
  virtual ~IMessage() = default;
  virtual const std::string& Name() const = 0;
  virtual const engine::Value& Body() const = 0;
  virtual void SetBody(engine::Value body) = 0;
  virtual const std::optional<std::string>& Type() const = 0;
  virtual void SetType(std::optional<std::string> type) = 0;
  virtual std::string ToString() const = 0;
};

class Message final : public IMessage {
 public:
  explicit Message(std::string name) : m_name(std::move(name)) {}
  Message(std::string name, engine::Value body)
      : m_name(std::move(name)), m_body(std::move(body)) {}
  Message(std::string name, engine::Value body, std::string type)
      : m_name(std::move(name)), m_type(std::move(type)), m_body(std::move(body)) {}

  const std::string& Name() const override { return m_name; }
  const engine::Value& Body() const override { return m_body; }
  void SetBody(engine::Value body) override { m_body = std::move(body); }
  const std::optional<std::string>& Type() const override { return m_type; }
  void SetType(std::optional<std::string> type) override { m_type = std::move(type); }
  // "Notification Name: <name>\nBody:<body or null>\nType:<type or null>".
  std::string ToString() const override;

 private:
  std::string m_name;
  std::optional<std::string> m_type;
  engine::Value m_body;  // nil when absent
};

}  // namespace host
