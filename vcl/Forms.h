// The forms unit: the form, its class table, the application object and the run-time, each in
// a header of its own.
#pragma once

#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/FormClass.h"
#include "vcl/RunTime.h"
