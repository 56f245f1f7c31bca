-- A first logic module, read from the package lua_logic.
local Network = { name = "Tessel" }

function Network.Start() end

function Network.Unload() end

return Network
