#pragma once

#include <QString>

// What the program looked at before it said "Sound card not found": the PulseAudio server's
// address and its answer, the ALSA devices and theirs, and the override by --mixer or
// QUILLOTROPE_MIXER. Probes again as it writes, so it says what holds now.
QString soundOutputSearchReport();
