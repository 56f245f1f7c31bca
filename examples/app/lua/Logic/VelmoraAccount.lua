-- The module "VelmoraAccount": the account service's answers. A login
-- brings the tokens, which go straight to the SDK's keeping.
VelmoraAccount = {}

function VelmoraAccount.OnVelmoraLoginSuccess(result)
  local login = require("cjson.safe").decode(result)
  if type(login) ~= "table" then return end
  Tessel.VeSDK.SaveSDKClient_Login(login.accessToken, login.expiresIn, login.macKey,
                                   login.macAlgorithm)
end

function VelmoraAccount.OnVelmoraLoginFailed(reason) end
function VelmoraAccount.OnVelmoraLoginGetCodeSuccess(result) end
function VelmoraAccount.OnVelmoraCodeLoginSuccess(result) end
function VelmoraAccount.OnVelmoraCodeLoginFailed() end
function VelmoraAccount.OnVelmoraRefreshTokenSuccess() end
function VelmoraAccount.OnVelmoraRefreshTokenFailed() end
