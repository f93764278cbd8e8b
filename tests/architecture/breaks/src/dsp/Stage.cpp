#include "dsp/Stage.h"

#include <QString>
#include <cmath>

#include "common/Text.h"
