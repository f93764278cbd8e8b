#include "dsp/Stage.h"
#include "dsp/ToneParameters.h"
