#pragma once
// The start-up driver; here only its two-phase solve on the worker.

#include "engine/value.h"
#include "host/base.h"
#include "host/thread_event.h"

namespace host {

class GameManager : public Manager {
 public:
  // Queues a "GET_SOLUTION" job for `facelets` and returns at once; on a
  // later frame OnGetSolution passes the moves on. Anything but a text
  // answers the empty text.
  void GetSolution(engine::Value facelets);
  // Joins the reported move characters into one text and calls the script
  // function "OnSolution" of the module "Game" with it.
  void OnGetSolution(const NotiData& data);

  std::string TypeName() const override { return "GameManager"; }
};

}  // namespace host
