#pragma once
// A settings header that reaches up into the session layer: the layer check must reject it.
#include "config/Settings.h"
#include "session/ProgramState.h"
