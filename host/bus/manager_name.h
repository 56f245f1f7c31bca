#pragma once
// Registry names of the managers and names of the bus messages.

namespace host {

struct ManagerName {
  static constexpr const char* Lua = "LuaManager";
  static constexpr const char* Game = "GameManager";
  static constexpr const char* Timer = "TimeManager";  // not "TimerManager"
  static constexpr const char* Sound = "SoundManager";
  static constexpr const char* Panel = "PanelManager";
  static constexpr const char* Network = "NetworkManager";
  static constexpr const char* Resource = "ResourceManager";
  static constexpr const char* Thread = "ThreadManager";
  static constexpr const char* ObjectPool = "ObjectPoolManager";
};

struct NotiConst {
  static constexpr const char* START_UP = "StartUp";
  static constexpr const char* DISPATCH_MESSAGE = "DispatchMessage";
  static constexpr const char* UPDATE_FAILED = "UPDATE_FAILED";
  static constexpr const char* EXTRACT_FILE_NAME = "EXTRACT_FILE_NAME";
  static constexpr const char* EXTRACT_FINISH_ONE = "EXTRACT_FINISH_ONE";
  static constexpr const char* EXTRACT_ALL_COUNT = "EXTRACT_ALL_COUNT";
  static constexpr const char* UPDATE_SPEED = "UPDATE_SPEED";
  static constexpr const char* UPDATE_FILE_NAME = "UPDATE_FILE_NAME";
  static constexpr const char* UPDATE_FINISH_ONE = "UPDATE_FINISH_ONE";
  static constexpr const char* UPDATE_ALL_COUNT = "UPDATE_ALL_COUNT";
  static constexpr const char* THREAD_EXTRACT = "THREAD_EXTRACT";
  static constexpr const char* THREAD_DOWNLOAD = "THREAD_DOWNLOAD";
  static constexpr const char* GET_SOLUTION = "GET_SOLUTION";
};

}  // namespace host
