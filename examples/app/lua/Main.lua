-- The sample app's entry point: the host runs this file, then calls Main.
local Network = require("Logic.Network")

frames = 0

function Main()
  Tessel.Util.Log("Main: sample app " .. Network.name .. " started")
  Tessel.Looper.Add("Frame", function()
    frames = frames + 1
  end)
end
