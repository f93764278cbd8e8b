#pragma once

// The program's own tone stage as a LADSPA plugin (src/dsp/), the file both servers load: where
// it is and what it is called there. Only folders of the program's own install (or of the build
// tree a program runs from) and the system's LADSPA folder are looked in, so nothing outside
// decides what code the sound server runs.

#include <QString>
#include <QStringList>

namespace TonePlugin {

// The label inside the file (its control ports are the stage's parameters, ToneParameters.h).
inline constexpr const char* kLabel = "quillotrope_tone";

// Where the plugin may be for a program in `programFolder`, in the order they count: beside
// the program's install (<prefix>/bin → <prefix>/lib/ladspa), the build tree's when the program
// runs from it, then the system's LADSPA folder.
QStringList candidates(const QString& programFolder);
// The first candidate of this program that exists; empty when there is none.
QString path();
// What a user is told when there is none.
QString missingReason();
// Whether the plugin in `file` gives an instance at `rate` (made and let go at once). One that
// gives none at a rate where a host needs it leaves that host without the stage.
bool instantiates(const QString& file, unsigned long rate);

}  // namespace TonePlugin
