-- The module "BlueTooth": the smart cube's reports would arrive here.
BlueTooth = {}

function BlueTooth.OnCharacterChanged(report) end
