-- The module "Game": told when start-up is done, and given the solution of
-- the cube it asked about.
Game = {}

-- A fixed scrambled cube, face by face in the order U R F D L B.
Game.scrambled = "DFRUUULBBRRFDRRFRRDUUDFLBFUUULFDBBDULLBBLBRDLDLFFBLFRD"

function Game.OnInitOK()
  print("Scrambled: " .. Game.scrambled)
  Tessel.LuaHelper.GetGameManager():GetSolution(Game.scrambled)
end

function Game.OnSolution(moves)
  print("Solution: " .. moves)
  -- A second for the start panel to show what is left of its queue, then
  -- an orderly quit.
  Tessel.Routine.Start(function()
    Tessel.Routine.WaitSeconds(1)
    Tessel.Runner.Quit()
  end)
end

function Game.OnApplicationQuit() end
function Game.OnApplicationFocus(focused) end
function Game.OnApplicationPause(paused) end
