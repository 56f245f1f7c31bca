#include "host/bus/message.h"

namespace host {

std::string Message::ToString() const {
  return "Notification Name: " + m_name + "\nBody:" + m_body.ToString() +
         "\nType:" + m_type.value_or("null");
}

}  // namespace host
