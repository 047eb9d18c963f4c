// The standard controls unit: labels, edit fields and push buttons, each in a header of its own.
#pragma once

#include "components/Button.h"
#include "components/Edit.h"
#include "components/Label.h"
