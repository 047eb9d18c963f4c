// The standard controls unit: labels, edit fields and push buttons, each in a header of its own.
#pragma once

#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
