// The extra controls unit: panels and timers, each in a header of its own.
#pragma once

#include "vcl/Panel.h"
#include "vcl/Timer.h"
