-- The module of the panel object "MenuPanel": the host calls it as the
-- panel comes and goes.
MenuPanel = {}

function MenuPanel.Awake(go)
  print("MenuPanel: Awake " .. go.name)
end

function MenuPanel.Start()
  print("MenuPanel: Start")
end

function MenuPanel.OnDestroy()
  print("MenuPanel: OnDestroy")
end

return MenuPanel
