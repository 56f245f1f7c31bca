-- The sample app's entry point: the host runs this file, then calls Main.
function Main()
  Tessel.Util.Log("Main: sample app started")
end
