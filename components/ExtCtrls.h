// The extra controls unit: panels and timers, each in a header of its own.
#pragma once

#include "components/Panel.h"
#include "components/Timer.h"
