-- The module "Network": the TCP channel's events. The sample connects
-- nowhere, so only a script's own events would arrive.
Network = {}

function Network.Start() end

function Network.Unload() end

function Network.OnSocket(id, buffer) end

return Network
