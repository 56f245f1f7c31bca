-- The module "Game": told when start-up is done, and given the solution of
-- the cube it asked about.
Game = {}

-- A fixed scrambled cube, face by face in the order U R F D L B.
Game.scrambled = "DFRUUULBBRRFDRRFRRDUUDFLBFUUULFDBBDULLBBLBRDLDLFFBLFRD"

function Game.OnInitOK()
  print("Scrambled: " .. Game.scrambled)
  Tessel.LuaHelper.GetGameManager():GetSolution(Game.scrambled)
  BlueTooth.StartDemo()
end

-- How long, in seconds of game time, the quit waits for the device demo.
Game.demoTimeout = 5

function Game.OnSolution(moves)
  print("Solution: " .. moves)
  -- A second for the start panel to show what is left of its queue, then
  -- an orderly quit once the device demo is done too.
  Tessel.Routine.Start(function()
    Tessel.Routine.WaitSeconds(1)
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

function Game.OnApplicationQuit() end
function Game.OnApplicationFocus(focused) end
function Game.OnApplicationPause(paused) end
