-- The module "VelmoraAccount": the account service's answers would arrive here.
VelmoraAccount = {}

function VelmoraAccount.OnLogin(result) end
