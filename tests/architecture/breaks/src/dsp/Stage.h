#pragma once

#include "common/Plain.h"
#include "dsp/ToneParameters.h"
