// The forms unit: the form, its class table, the application object and the run-time, each in
// a header of its own.
#pragma once

#include "components/Application.h"
#include "components/Form.h"
#include "components/FormClass.h"
#include "components/RunTime.h"
