#include "dsp/ToneParameters.h"
