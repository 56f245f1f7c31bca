-- The module "BlueTooth": the SDK's scan, connection and device reports.
-- It connects to the first cube it finds, subscribes to the state
-- characteristic once the characteristics are discovered, and turns every
-- state report into a facelet string.
BlueTooth = {}

-- The demo turns the cube by this scramble once it is subscribed.
BlueTooth.scramble = "F R U' B2 L D' R2 F' U2 L' B D2 R' U F2"

BlueTooth.connecting = nil
BlueTooth.reports = 0           -- state reports decoded so far
BlueTooth.lastFacelets = ""     -- "" after a report that does not decode
BlueTooth.demo = false
BlueTooth.demoDone = false

local SDK = Tessel.VeSDK
local Decoder = Tessel.BluetoothDecoder

-- The decoder's centres: U white, R orange, F blue, D yellow, L red, B green.
local faceOfColour = {
  [Decoder.WHITE] = "U", [Decoder.ORANGE] = "R", [Decoder.BLUE] = "F",
  [Decoder.YELLOW] = "D", [Decoder.RED] = "L", [Decoder.GREEN] = "B",
}

-- A state packet (mixed or not) as a facelet string; nil when it does not
-- decode (the decoder's net is then all zeros).
function BlueTooth.Facelets(packet)
  local net = Decoder.ConverseToPaperType(Tessel.MixerDecoder.CubeDataMixDecoder(packet))
  local letters = {}
  for i = 1, 54 do
    local face = faceOfColour[net[i]]
    if face == nil then return nil end
    letters[i] = face
  end
  return table.concat(letters)
end

-- The two-phase answer for the last state, one character per quarter turn.
function BlueTooth.SolveLast()
  local moves = Tessel.CubeSolutionInterface.Solution(BlueTooth.lastFacelets)
  local text = {}
  for i = 0, moves.Count - 1 do text[#text + 1] = moves[i] end
  return table.concat(text)
end

function BlueTooth.OnBlueToothFounded(name, mac, rssi, advertisement)
  if BlueTooth.connecting then return end
  BlueTooth.connecting = mac
  SDK.StopSearchBlueTooth()
  SDK.ConnectBlueTooth(mac)
end

function BlueTooth.OnConnectBlueToothSuccess(mac) end
function BlueTooth.OnBlueToothConnected() end

-- "service/characteristic,service/characteristic": the first is the state.
function BlueTooth.OnDiscoverCharacteristics(mac, characteristics)
  local service, characteristic = characteristics:match("^([^/,]+)/([^,]+)")
  if not service then return end
  SDK.BlueNotify(mac, service, characteristic)
  if BlueTooth.demo then BlueTooth.RunDemo() end
end

function BlueTooth.OnCharacterChanged(mac, service, characteristic, packet)
  BlueTooth.reports = BlueTooth.reports + 1
  BlueTooth.lastFacelets = BlueTooth.Facelets(packet) or ""
end

function BlueTooth.OnBlueToothDisconnected(mac) BlueTooth.connecting = nil end
function BlueTooth.OnSearchStopped() end
function BlueTooth.OnSearchCanceled() end
function BlueTooth.OnGetDeviceList(list) end
function BlueTooth.OnGetDeviceListFailed(reason) end
function BlueTooth.OnDisclaimDevice(mac) end
function BlueTooth.OnDisclaimAllDevice(text) end
function BlueTooth.OnRejectPermissionForever() end
function BlueTooth.OnRejectPermissionThisTime() end
function BlueTooth.OnOpenBleOK() end
function BlueTooth.OnOpenBleCancel() end

-- The device demo: scan, connect, subscribe, scramble the cube, solve what
-- it reports, turn it by the answer. Reports posted in one frame arrive at
-- the start of the next, so a frame's wait sees the last of them.
function BlueTooth.StartDemo()
  BlueTooth.demo = true
  SDK.InitVarlowSDK()
  SDK.SearchBlueTooth()
end

function BlueTooth.RunDemo()
  Tessel.VirtualCube.Turn(BlueTooth.scramble)
  Tessel.Routine.Start(function()
    Tessel.Routine.NextFrame()
    print("Cube: " .. BlueTooth.lastFacelets)
    local solution = BlueTooth.SolveLast()
    print("Cube solution: " .. solution)
    Tessel.VirtualCube.Turn(solution)
    Tessel.Routine.NextFrame()
    print("Cube after solution: " .. BlueTooth.lastFacelets)
    BlueTooth.demoDone = true
  end)
end
