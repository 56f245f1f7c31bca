#pragma once
// Script exposure of the state-packet codec: classes BluetoothDecoder and
// MixerDecoder of module "Tessel".

namespace scripting {

class State;

void BindDevice(State& state);

}  // namespace scripting
