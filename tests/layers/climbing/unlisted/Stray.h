#pragma once
// A folder the layer table does not know: the layer check must reject it.
#include "platform/Clock.h"
