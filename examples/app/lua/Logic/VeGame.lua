-- The module "Game": told when start-up is done, and given the solution of
-- the cube it asked about. It opens the menu with its music and starts the
-- device demo; the app quits once the menu's Play was clicked, the solution
-- is out and the device demo is done.
require "Logic.MenuPanel"

Game = {}

-- A fixed scrambled cube, face by face in the order U R F D L B.
Game.scrambled = "DFRUUULBBRRFDRRFRRDUUDFLBFUUULFDBBDULLBBLBRDLDLFFBLFRD"

-- How long the menu waits for a click before it clicks Play itself.
Game.menuWait = 3
-- How long, in seconds of game time, the quit waits for the device demo.
Game.demoTimeout = 5

local solved, played, quitting = false, false, false

local function Sound()
  return Tessel.LuaHelper.GetSoundManager()
end

-- Once Play was clicked and the solution is out: an orderly quit as soon as
-- the device demo is done too.
local function QuitWhenDone()
  if not (solved and played) or quitting then return end
  quitting = true
  Tessel.Routine.Start(function()
    local waited = 0
    while not BlueTooth.demoDone and waited < Game.demoTimeout do
      Tessel.Routine.WaitSeconds(0.1)
      waited = waited + 0.1
    end
    if not BlueTooth.demoDone then
      print("Device demo did not finish within " .. Game.demoTimeout .. " s")
      Tessel.Runner.Quit(1)
      return
    end
    Tessel.Runner.Quit()
  end)
end

function Game.OnInitOK()
  Sound():PlayBacksound("Sound/bgm_main", Sound():CanPlayBackSound())
  -- Panels come from the asynchronous resource path, which starts here.
  Tessel.LuaHelper.GetResManager():Initialize("StreamingAssets", function()
    Tessel.LuaHelper.GetPanelManager():CreatePanel("Menu", Game.OnMenu)
  end)
  print("Scrambled: " .. Game.scrambled)
  Tessel.LuaHelper.GetGameManager():GetSolution(Game.scrambled)
  BlueTooth.StartDemo()
end

function Game.OnMenu(go)
  local behaviour = go:GetComponent(Tessel.LuaBehaviour)
  local play = Tessel.Util.Child(go, "PlayButton")
  behaviour:AddClick(play, Game.OnPlay)
  behaviour:AddClick(Tessel.Util.Child(go, "MusicButton"), Game.OnMusic)
  print("Menu ready")
  Tessel.Routine.Start(function()
    Tessel.Routine.WaitSeconds(Game.menuWait)
    if not played then
      print("Menu: no click in " .. Game.menuWait .. " s")
      Tessel.Runner.Click(play)
    end
  end)
end

function Game.OnMusic()
  local on = not Sound():CanPlayBackSound()
  Tessel.Preferences.SetInt("Tessel_BackSound", on and 1 or 0)
  Tessel.Preferences.Save()
  Sound():PlayBacksound("Sound/bgm_main", Sound():CanPlayBackSound())
  print(on and "Music: on" or "Music: off")
end

function Game.OnPlay()
  if played then return end
  played = true
  print("Clicked: PlayButton")
  Sound():Play(Sound():LoadAudioClip("Sound/click"), Tessel.Vector3.New(0, 0, 0))
  Tessel.LuaHelper.GetPanelManager():ClosePanel("Menu")
  QuitWhenDone()
end

function Game.OnSolution(moves)
  print("Solution: " .. moves)
  solved = true
  QuitWhenDone()
end

function Game.OnApplicationQuit() end
function Game.OnApplicationFocus(focused) end
function Game.OnApplicationPause(paused) end
