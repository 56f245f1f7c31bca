// Script classes of the application host.
#include "engine/asset.h"
#include "engine/asset_bundle.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "host/bus/base.h"
#include "host/bus/message.h"
#include "host/channel/byte_buffer.h"
#include "host/channel/network_manager.h"
#include "host/lua/lua_helper.h"
#include "host/lua/lua_manager.h"
#include "host/resources/resource_manager.h"
#include "host/startup/game_manager.h"
#include "host/util/app_const.h"
#include "host/util/runner.h"
#include "host/util/util.h"
#include "host/worker/thread_manager.h"
#include "scripting/bindings/bindings.h"
#include "scripting/bindings/scene_args.h"
#include "scripting/values.h"

namespace scripting {

engine::SceneObject* SceneObjectArg(const CallContext& c, int i) {
  if (c.IsNil(i))
    throw NullArgumentError(c.Describe(i) + " is nil, a SceneObject or Transform expected");
  if (c.ClassOf(i) == "Tessel.Transform")
    return &c.Object<engine::Transform>(i, "Tessel.Transform")->sceneObject();
  return c.Object<engine::SceneObject>(i, "Tessel.SceneObject");
}

namespace {

using host::Util;

// ---- helpers: arguments as the host's C++ types ----

engine::Value::List ValuesFrom(const CallContext& c, int first) {
  engine::Value::List values;
  for (int k = first; k <= c.Count(); ++k) values.push_back(ReadValue(c, k));
  return values;
}

// One value: the results as a list object, or nil for "no such function".
void PushResults(CallContext& c, const std::optional<engine::Value::List>& results) {
  if (results)
    PushValue(c, *results);
  else
    c.PushNil();
}

template <class Number>
void PushConverted(CallContext& c, Number (*fromNumber)(double),
                   Number (*fromText)(std::string_view)) {
  c.ExpectCount(1, 1);
  if (c.Kind(1) == ValueKind::kNumber)
    c.PushNumber(static_cast<double>(fromNumber(c.Number(1))));
  else if (c.Kind(1) == ValueKind::kString)
    c.PushNumber(static_cast<double>(fromText(c.String(1))));
  else
    throw ArgumentError(c.Describe(1) + ": number or string expected");
}

void PushOptionalText(CallContext& c, const std::optional<std::string>& text) {
  if (text)
    c.PushString(*text);
  else
    c.PushNil();
}

std::optional<std::string_view> OptionalText(const CallContext& c, int i) {
  if (c.IsNil(i)) return std::nullopt;
  return c.BytesView(i);
}

void PushManager(CallContext& c, engine::Object* manager) { PushEngineObject(c, manager); }

// ---- classes ----

void BindFramework(State& state) {
  state.Register({.name = "Base", .component = true});
  state.Register({.name = "Manager", .base = "Base"});
  state.Register({.name = "View",
                  .base = "Base",
                  .methods = {{"OnMessage", [](CallContext& c) {
                                 auto* boxed = dynamic_cast<const host::IMessage*>(
                                     c.Object<const engine::Boxed>(1, "Tessel.Boxed"));
                                 if (!boxed)
                                   throw ArgumentError(c.Describe(1) + ": a message expected");
                                 c.Self<host::View>()->OnMessage(
                                     const_cast<host::IMessage&>(*boxed));
                               }}}});
  RegisterEngineType<host::Base>(state, "Base");
  RegisterEngineType<host::Manager>(state, "Manager");
  RegisterEngineType<host::View>(state, "View");
}

void BindLuaManager(State& state) {
  auto self = [](CallContext& c) { return c.Self<host::LuaManager>(); };
  state.Register({.module = "Tessel",
                  .name = "LuaManager",
                  .base = "Manager",
                  .methods = {
                      {"InitStart", [self](CallContext& c) { self(c)->InitStart(); }},
                      {"DoFile", [self](CallContext& c) { self(c)->DoFile(c.String(1)); }},
                      {"CallFunction",
                       [self](CallContext& c) {
                         const engine::Value::List args = ValuesFrom(c, 2);
                         PushResults(c, self(c)->CallFunction(c.String(1), args));
                       }},
                      {"LuaGC", [self](CallContext& c) { self(c)->LuaGC(); }},
                      {"Close", [self](CallContext& c) { self(c)->Close(); }},
                  }});
  RegisterEngineType<host::LuaManager>(state, "Tessel.LuaManager");
}

void BindLuaHelper(State& state) {
  using host::LuaHelper;
  state.Register(
      {.module = "Tessel",
       .name = "LuaHelper",
       .statics = {
           {"GetType", [](CallContext& c) { c.PushClass(c.String(1)); }},
           {"GetGameManager", [](CallContext& c) { PushManager(c, LuaHelper::GetGameManager()); }},
           {"GetPanelManager",
            [](CallContext& c) { PushManager(c, LuaHelper::GetPanelManager()); }},
           {"GetResManager", [](CallContext& c) { PushManager(c, LuaHelper::GetResManager()); }},
           {"GetNetManager", [](CallContext& c) { PushManager(c, LuaHelper::GetNetManager()); }},
           {"GetSoundManager",
            [](CallContext& c) { PushManager(c, LuaHelper::GetSoundManager()); }},
           {"OnCallLuaFunc",
            [](CallContext& c) {
              std::optional<std::vector<std::uint8_t>> data;
              if (c.Kind(1) == ValueKind::kString || c.ClassOf(1) == "Tessel.ByteArray")
                data = c.Bytes(1);
              const std::optional<LuaRef> func = c.OptFunction(2);
              LuaHelper::OnCallLuaFunc(data, func ? &*func : nullptr);
            }},
           {"OnJsonCallFunc",
            [](CallContext& c) {
              const std::optional<std::string> data = c.OptString(1);
              const std::optional<LuaRef> func = c.OptFunction(2);
              LuaHelper::OnJsonCallFunc(data, func ? &*func : nullptr);
            }},
       }});
}

// ---- Util: one small function per script member ----

void UtilInt(CallContext& c) { PushConverted<std::int32_t>(c, Util::Int, Util::Int); }
void UtilLong(CallContext& c) { PushConverted<std::int64_t>(c, Util::Long, Util::Long); }
void UtilFloat(CallContext& c) { PushConverted<float>(c, Util::Float, Util::Float); }
void UtilRandom(CallContext& c) {
  c.PushNumber(Util::Random(static_cast<float>(c.Number(1)), static_cast<float>(c.Number(2))));
}
void UtilUid(CallContext& c) { c.PushString(Util::Uid(c.String(1))); }
void UtilGetTime(CallContext& c) { c.PushNumber(static_cast<double>(Util::GetTime())); }
void UtilChild(CallContext& c) {
  PushEngineObject(c, Util::Child(SceneObjectArg(c, 1), c.String(2)));
}
void UtilPeer(CallContext& c) {
  PushEngineObject(c, Util::Peer(SceneObjectArg(c, 1), c.String(2)));
}
void UtilAesEncrypt(CallContext& c) {
  PushOptionalText(c, Util::AesEncrypt(OptionalText(c, 1), c.BytesView(2)));
}
void UtilAesDecrypt(CallContext& c) {
  PushOptionalText(c, Util::AesDecrypt(OptionalText(c, 1), c.BytesView(2)));
}
void UtilMd5(CallContext& c) { c.PushString(Util::md5(c.BytesView(1))); }
void UtilMd5File(CallContext& c) { c.PushString(Util::md5file(c.String(1))); }
void UtilClearChild(CallContext& c) {
  Util::ClearChild(c.IsNil(1) ? nullptr : c.Object<engine::Transform>(1, "Tessel.Transform"));
}
void UtilClearMemory(CallContext&) { Util::ClearMemory(); }
void UtilGetRelativePath(CallContext& c) { c.PushString(Util::GetRelativePath()); }
void UtilGetFileText(CallContext& c) { c.PushString(Util::GetFileText(c.String(1))); }
void UtilAppContentPath(CallContext& c) { c.PushString(Util::AppContentPath()); }
void UtilLog(CallContext& c) { Util::Log(c.String(1)); }
void UtilLogWarning(CallContext& c) { Util::LogWarning(c.String(1)); }
void UtilLogError(CallContext& c) { Util::LogError(c.String(1)); }
void UtilCheckRuntimeFile(CallContext& c) { c.PushNumber(Util::CheckRuntimeFile()); }
void UtilCallMethod(CallContext& c) {
  const engine::Value::List args = ValuesFrom(c, 3);
  PushResults(c, Util::CallMethodWith(c.String(1), c.String(2), args));
}
void UtilCheckEnvironment(CallContext& c) { c.PushBool(Util::CheckEnvironment()); }
void UtilNew(CallContext& c) { c.PushEmptyInstance("Tessel.Util"); }
void UtilDataPath(CallContext& c) { c.PushString(Util::DataPath()); }
void UtilNetAvailable(CallContext& c) { c.PushBool(Util::NetAvailable()); }
void UtilIsWifi(CallContext& c) { c.PushBool(Util::IsWifi()); }

void BindUtil(State& state) {
  state.Register({.module = "Tessel",
                  .name = "Util",
                  .statics =
                      {
                          {"Int", UtilInt},
                          {"Long", UtilLong},
                          {"Float", UtilFloat},
                          {"Random", UtilRandom},
                          {"Uid", UtilUid},
                          {"GetTime", UtilGetTime},
                          {"Child", UtilChild},
                          {"Peer", UtilPeer},
                          {"AesEncrypt", UtilAesEncrypt},
                          {"AesDecrypt", UtilAesDecrypt},
                          {"md5", UtilMd5},
                          {"md5file", UtilMd5File},
                          {"ClearChild", UtilClearChild},
                          {"ClearMemory", UtilClearMemory},
                          {"GetRelativePath", UtilGetRelativePath},
                          {"GetFileText", UtilGetFileText},
                          {"AppContentPath", UtilAppContentPath},
                          {"Log", UtilLog},
                          {"LogWarning", UtilLogWarning},
                          {"LogError", UtilLogError},
                          {"CheckRuntimeFile", UtilCheckRuntimeFile},
                          {"CallMethod", UtilCallMethod},
                          {"CheckEnvironment", UtilCheckEnvironment},
                          {"New", UtilNew},
                      },
                  .staticProperties = {
                      {"DataPath", UtilDataPath},
                      {"NetAvailable", UtilNetAvailable},
                      {"IsWifi", UtilIsWifi},
                  }});
}

void BindAppConst(State& state) {
  using host::AppConst;
  auto number = [](std::string name, double value) { return ConstantDef{std::move(name), value}; };
  auto text = [](std::string name, std::string_view value) {
    return ConstantDef{std::move(name), std::string(value)};
  };
  // The settings live in the current runtime: looked up on every access.
  auto stringVariable = [](std::string name, std::string& (*variable)()) {
    return PropertyDef{std::move(name), [variable](CallContext& c) { c.PushString(variable()); },
                       [variable](CallContext& c) { variable() = c.String(1); }};
  };
  state.Register(
      {.module = "Tessel",
       .name = "AppConst",
       .statics = {{"New", [](CallContext& c) { c.PushEmptyInstance("Tessel.AppConst"); }}},
       .staticProperties =
           {
               {"FrameworkRoot", [](CallContext& c) { c.PushString(AppConst::FrameworkRoot()); }},
               stringVariable("UserId", &AppConst::UserId),
               stringVariable("SocketAddress", &AppConst::SocketAddress),
               {"SocketPort", [](CallContext& c) { c.PushNumber(AppConst::SocketPort()); },
                [](CallContext& c) { AppConst::SocketPort() = c.Int32(1); }},
           },
       .constants = {
           number("DebugMode", AppConst::DebugMode),
           number("ExampleMode", AppConst::ExampleMode),
           number("UpdateMode", AppConst::UpdateMode),
           number("LuaByteMode", AppConst::LuaByteMode),
           number("LuaBundleMode", AppConst::LuaBundleMode),
           number("TimerInterval", AppConst::TimerInterval),
           number("GameFrameRate", AppConst::GameFrameRate),
           text("AppName", AppConst::AppName),
           text("LuaTempDir", AppConst::LuaTempDir),
           text("AppPrefix", AppConst::AppPrefix),
           text("ExtName", AppConst::ExtName),
           text("AssetDir", AppConst::AssetDir),
           text("Version", AppConst::Version),
           text("WebUrl", AppConst::WebUrl),
       }});
}

void BindScene(State& state) {
  state.Register(
      {.module = "Tessel",
       .name = "SceneObject",
       .methods = {{"GetComponent",
                    [](CallContext& c) {
                      // By class table: the first component crossing as that class.
                      const std::string cls = ClassOfClassTable(c, 1);
                      if (cls.empty())
                        throw ArgumentError(c.Describe(1) + ": a class table expected");
                      for (engine::Component* component :
                           c.Self<engine::SceneObject>()->GetComponents<engine::Component>()) {
                        if (CrossesAs(c, component, cls)) return PushEngineObject(c, component);
                      }
                      c.PushNil();
                    }}},
       .properties = {{"name",
                       [](CallContext& c) { c.PushString(c.Self<engine::SceneObject>()->name()); }},
                      {"transform",
                       [](CallContext& c) {
                         PushEngineObject(c, &c.Self<engine::SceneObject>()->transform());
                       }}},
       .component = true});
  state.Register(
      {.module = "Tessel",
       .name = "Transform",
       .properties =
           {{"gameObject",
             [](CallContext& c) {
               PushEngineObject(c, &c.Self<engine::Transform>()->sceneObject());
             }},
            {"parent",
             [](CallContext& c) { PushEngineObject(c, c.Self<engine::Transform>()->parent()); }},
            {"childCount",
             [](CallContext& c) { c.PushNumber(c.Self<engine::Transform>()->childCount()); }}},
       .component = true});
  RegisterEngineType<engine::SceneObject>(state, "Tessel.SceneObject");
  RegisterEngineType<engine::Transform>(state, "Tessel.Transform");
}

// A ByteBuffer argument, shared: the event queue and the scripts may both
// hold it.
std::shared_ptr<host::ByteBuffer> ByteBufferArg(const CallContext& c, int i) {
  c.Object<const engine::Boxed>(i, "Tessel.ByteBuffer");  // checks the kind, nil and type errors
  auto buffer = std::dynamic_pointer_cast<const host::ByteBuffer>(BoxedAt(c, i));
  if (!buffer) throw ArgumentError(c.Describe(i) + ": a ByteBuffer expected");
  return std::const_pointer_cast<host::ByteBuffer>(buffer);
}

void BindNetwork(State& state) {
  auto self = [](CallContext& c) { return c.Self<host::NetworkManager>(); };
  state.Register({.module = "Tessel",
                  .name = "NetworkManager",
                  .base = "Manager",
                  .methods =
                      {
                          {"OnInit", [self](CallContext& c) { self(c)->OnInit(); }},
                          {"Unload", [self](CallContext& c) { self(c)->Unload(); }},
                          {"CallMethod",
                           [self](CallContext& c) {
                             const engine::Value::List args = ValuesFrom(c, 2);
                             PushResults(c, self(c)->CallMethod(c.String(1), args));
                           }},
                          {"SendConnect", [self](CallContext& c) { self(c)->SendConnect(); }},
                          {"SendMessage",
                           [self](CallContext& c) { self(c)->SendMessage(*ByteBufferArg(c, 1)); }},
                      },
                  .statics = {{"AddEvent", [](CallContext& c) {
                                 host::NetworkManager::AddEvent(c.Int32(1), ByteBufferArg(c, 2));
                               }}}});
  RegisterEngineType<host::NetworkManager>(state, "Tessel.NetworkManager");
}

void BindByteBuffer(State& state) {
  using host::ByteBuffer;
  auto self = [](CallContext& c) {
    return const_cast<ByteBuffer*>(dynamic_cast<const ByteBuffer*>(c.Self<const engine::Boxed>()));
  };
  auto write = [self](void (*put)(ByteBuffer&, CallContext&)) {
    return [self, put](CallContext& c) { put(*self(c), c); };
  };
  auto read = [self](void (*get)(ByteBuffer&, CallContext&)) {
    return [self, get](CallContext& c) { get(*self(c), c); };
  };
  state
      .Register(
          {.module = "Tessel",
           .name = "ByteBuffer",
           .methods =
               {
                   {"Close", [self](CallContext& c) { self(c)->Close(); }},
                   {"Flush", [self](CallContext& c) { self(c)->Flush(); }},
                   {"ToBytes", [self](CallContext& c) { c.PushByteArray(self(c)->ToBytes()); }},
                   {"WriteByte", write([](ByteBuffer& b, CallContext& c) {
                      b.WriteByte(static_cast<std::uint8_t>(c.Int32(1)));
                    })},
                   {"WriteShort", write([](ByteBuffer& b, CallContext& c) {
                      b.WriteShort(static_cast<std::uint16_t>(c.Int32(1)));
                    })},
                   {"WriteInt",
                    write([](ByteBuffer& b, CallContext& c) { b.WriteInt(c.Int32(1)); })},
                   {"WriteLong",
                    write([](ByteBuffer& b, CallContext& c) { b.WriteLong(c.Integer(1)); })},
                   {"WriteFloat", write([](ByteBuffer& b, CallContext& c) {
                      b.WriteFloat(static_cast<float>(c.Number(1)));
                    })},
                   {"WriteDouble",
                    write([](ByteBuffer& b, CallContext& c) { b.WriteDouble(c.Number(1)); })},
                   {"WriteString",
                    write([](ByteBuffer& b, CallContext& c) { b.WriteString(c.BytesView(1)); })},
                   {"WriteBytes",
                    write([](ByteBuffer& b, CallContext& c) { b.WriteBytes(c.Bytes(1)); })},
                   {"WriteBuffer",
                    write([](ByteBuffer& b, CallContext& c) { b.WriteBuffer(c.Bytes(1)); })},
                   {"ReadByte",
                    read([](ByteBuffer& b, CallContext& c) { c.PushNumber(b.ReadByte()); })},
                   {"ReadShort",
                    read([](ByteBuffer& b, CallContext& c) { c.PushNumber(b.ReadShort()); })},
                   {"ReadInt",
                    read([](ByteBuffer& b, CallContext& c) { c.PushNumber(b.ReadInt()); })},
                   {"ReadLong", read([](ByteBuffer& b, CallContext& c) {
                      c.PushNumber(static_cast<double>(b.ReadLong()));
                    })},
                   {"ReadFloat",
                    read([](ByteBuffer& b, CallContext& c) { c.PushNumber(b.ReadFloat()); })},
                   {"ReadDouble",
                    read([](ByteBuffer& b, CallContext& c) { c.PushNumber(b.ReadDouble()); })},
                   {"ReadString",
                    read([](ByteBuffer& b, CallContext& c) { c.PushString(b.ReadString()); })},
                   {"ReadBytes",
                    read([](ByteBuffer& b, CallContext& c) { c.PushByteArray(b.ReadBytes()); })},
                   {"ReadBuffer", read(
                                      [](ByteBuffer& b, CallContext& c) {
                                        const std::vector<std::uint8_t> bytes = b.ReadBuffer();
                                        c.PushString(std::string_view(
                                            reinterpret_cast<const char*>(bytes.data()),
                                            bytes.size()));
                                      })},
               },
           .statics = {{"New", [](CallContext& c) {
                          c.ExpectCount(0, 1);
                          auto buffer = c.IsNil(1) ? std::make_shared<ByteBuffer>()
                                                   : std::make_shared<ByteBuffer>(c.Bytes(1));
                          PushBoxed(c, std::move(buffer));
                        }}}});
  RegisterBoxedType<ByteBuffer>(state, "Tessel.ByteBuffer");
}

void BindRunner(State& state) {
  state.Register({.module = "Tessel",
                  .name = "Runner",
                  .statics = {{"Quit",
                               [](CallContext& c) {
                                 c.ExpectCount(0, 1);
                                 host::Runner::Quit(c.IsNil(1) ? 0 : c.Int32(1));
                               }},
                              // A simulated click of the object's button.
                              {"Click", [](CallContext& c) {
                                 engine::SceneObject* object = SceneObjectArg(c, 1);
                                 auto* button = object->GetComponent<engine::ui::Button>();
                                 if (button == nullptr)
                                   throw ScriptError(c.FunctionName() + ": " + object->name() +
                                                     " has no button");
                                 button->Click();
                               }}}});
}

// ---- worker, solve and resource packages ----

// A script function as a host callback; the reference goes with the last
// copy of the callback (on the main thread: the host releases callbacks
// there).
std::shared_ptr<const LuaRef> SharedFunction(const CallContext& c, int i) {
  return std::make_shared<const LuaRef>(c.Function(i));
}

void BindWorker(State& state) {
  state.Register({.module = "Tessel",
                  .name = "ThreadManager",
                  .base = "Manager",
                  .methods = {{"AddEvent", [](CallContext& c) {
                                 // Scripts cannot make a job; only "no job" reaches here.
                                 if (!c.IsNil(1))
                                   throw ArgumentError(c.Describe(1) +
                                                       ": scripts cannot make a ThreadEvent");
                                 c.Self<host::ThreadManager>()->AddEvent(std::nullopt, nullptr);
                               }}}});
  RegisterEngineType<host::ThreadManager>(state, "Tessel.ThreadManager");
  state.Register(
      {.module = "Tessel",
       .name = "GameManager",
       .base = "Manager",
       .methods = {
           {"GetSolution",
            [](CallContext& c) { c.Self<host::GameManager>()->GetSolution(ReadValue(c, 1)); }},
           {"CheckExtractResource",
            [](CallContext& c) { c.Self<host::GameManager>()->CheckExtractResource(); }},
           {"OnResourceInited",
            [](CallContext& c) { c.Self<host::GameManager>()->OnResourceInited(); }}}});
  RegisterEngineType<host::GameManager>(state, "Tessel.GameManager");
}

// Asset names: one name, a table of names or a list object of names.
std::vector<std::string> AssetNames(const CallContext& c, int i) {
  if (c.Kind(i) == ValueKind::kString) return {c.String(i)};
  if (c.Kind(i) == ValueKind::kTable) {
    if (std::optional<std::vector<std::string>> names = c.StringTable(i)) return *std::move(names);
    throw ArgumentError(c.Describe(i) + ": asset names must be strings");
  }
  const engine::Value value = ReadValue(c, i);
  const auto* list = value.Get<engine::Value::List>();
  if (list == nullptr)
    throw ArgumentError(c.Describe(i) + ": an asset name or a table of names expected");
  std::vector<std::string> names;
  for (const engine::Value& name : *list) {
    if (!name.Get<std::string>())
      throw ArgumentError(c.Describe(i) + ": asset names must be strings");
    names.push_back(*name.Get<std::string>());
  }
  return names;
}

using AsyncLoad = void (host::ResourceManager::*)(const std::string&, std::vector<std::string>,
                                                  host::ScriptFunction);

FunctionDef AsyncLoadMember(std::string name, AsyncLoad load) {
  return {std::move(name), [load](CallContext& c) {
            std::shared_ptr<const LuaRef> func = SharedFunction(c, 3);
            host::ScriptFunction callback = [func](const engine::Value& assets) {
              CallWithValues(*func, std::vector<engine::Value>{assets});
            };
            (c.Self<host::ResourceManager>()->*load)(c.String(1), AssetNames(c, 2),
                                                     std::move(callback));
          }};
}

using SyncLoad = engine::Handle<engine::LoadedAsset> (host::ResourceManager::*)(const std::string&,
                                                                                const std::string&);

FunctionDef SyncLoadMember(std::string name, SyncLoad load) {
  return {std::move(name), [load](CallContext& c) {
            PushEngineObject(
                c, (c.Self<host::ResourceManager>()->*load)(c.String(1), c.String(2)).get());
          }};
}

// ---- Asset and ResourceManager members ----

const engine::LoadedAsset* AssetSelf(CallContext& c) { return c.Self<engine::LoadedAsset>(); }
void PushImageSide(CallContext& c, int engine::ImageSize::*side) {
  const auto size = AssetSelf(c)->imageSize();
  if (size)
    c.PushNumber((*size).*side);
  else
    c.PushNil();
}
void AssetName(CallContext& c) { c.PushString(AssetSelf(c)->name()); }
void AssetText(CallContext& c) { c.PushString(AssetSelf(c)->text()); }
void AssetWidth(CallContext& c) { PushImageSide(c, &engine::ImageSize::width); }
void AssetHeight(CallContext& c) { PushImageSide(c, &engine::ImageSize::height); }

host::ResourceManager* Resources(CallContext& c) { return c.Self<host::ResourceManager>(); }
void ResInitialize(CallContext& c) {
  std::function<void()> initOK;
  if (!c.IsNil(2)) {
    std::shared_ptr<const LuaRef> func = SharedFunction(c, 2);
    initOK = [func] { func->Call(); };
  }
  Resources(c)->Initialize(c.String(1), std::move(initOK));
}
void ResSyncInitialize(CallContext& c) { Resources(c)->SyncInitialize(); }
void ResSyncLoadAssetBundle(CallContext& c) {
  std::weak_ptr<engine::AssetBundle> bundle = Resources(c)->SyncLoadAssetBundle(c.String(1));
  c.PushObject("Tessel.AssetBundle", WeakPtrHandle(std::move(bundle)));
}
void ResUnloadAssetBundle(CallContext& c) {
  Resources(c)->UnloadAssetBundle(c.String(1), !c.IsNil(2) && c.Bool(2));
}

void BindResources(State& state) {
  using RM = host::ResourceManager;
  state.Register({.module = "Tessel", .name = "AssetBundle"});
  state.Register({.module = "Tessel",
                  .name = "Asset",
                  .properties = {
                      {"name", AssetName},
                      {"text", AssetText},
                      {"width", AssetWidth},
                      {"height", AssetHeight},
                  }});
  RegisterEngineType<engine::LoadedAsset>(state, "Tessel.Asset");
  state.Register({.module = "Tessel",
                  .name = "ResourceManager",
                  .base = "Manager",
                  .methods = {
                      {"Initialize", ResInitialize},
                      {"SyncInitialize", ResSyncInitialize},
                      SyncLoadMember("SyncLoadPrefab", &RM::SyncLoadPrefab),
                      SyncLoadMember("SyncLoadSprite", &RM::SyncLoadSprite),
                      SyncLoadMember("SyncLoadFont", &RM::SyncLoadFont),
                      SyncLoadMember("SyncLoadAudioClip", &RM::SyncLoadAudioClip),
                      SyncLoadMember("SyncLoadMaterial", &RM::SyncLoadMaterial),
                      SyncLoadMember("SyncLoadTexture", &RM::SyncLoadTexture),
                      {"SyncLoadAssetBundle", ResSyncLoadAssetBundle},
                      AsyncLoadMember("LoadPrefab", &RM::LoadPrefab),
                      AsyncLoadMember("LoadFont", &RM::LoadFont),
                      AsyncLoadMember("LoadSprite", &RM::LoadSprite),
                      AsyncLoadMember("LoadAudioClip", &RM::LoadAudioClip),
                      AsyncLoadMember("LoadMaterial", &RM::LoadMaterial),
                      AsyncLoadMember("LoadTexture", &RM::LoadTexture),
                      {"UnloadAssetBundle", ResUnloadAssetBundle},
                  }});
  RegisterEngineType<RM>(state, "Tessel.ResourceManager");
}

}  // namespace

void BindHost(State& state) {
  BindFramework(state);
  BindLuaManager(state);
  BindLuaHelper(state);
  BindUtil(state);
  BindAppConst(state);
  BindScene(state);
  BindNetwork(state);
  BindByteBuffer(state);
  BindRunner(state);
  BindWorker(state);
  BindResources(state);
}

}  // namespace scripting
