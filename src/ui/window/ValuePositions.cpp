/*
 * Finds positions by trial instead of by an inverse formula. Each candidate position is turned
 * into control values and then into the number the readout would show, and nearest() keeps the
 * best match. The readout's own rounding is thereby taken into account.
 */
#include "ui/window/ValuePositions.h"

#include <cstdlib>

#include "model/DiscGeometry.h"
#include "skin/ValueText.h"

using namespace DiscGeometry;

namespace ValuePositions {

namespace {

// The candidate from `first` to `last` whose readout is nearest to `wanted`, the one nearest to
// `current` on a tie. A few dozen candidates: the travel of a knob or a diameter of the disc.
template <typename Readout>
int nearest(int first, int last, int current, int wanted, Readout readout) {
    // The search starts from the current position, which therefore stays if no candidate beats it.
    // With current 20 and wanted 50, if both 18 and 25 read exactly 50, 18 wins, being 2 away
    // rather than 5.
    int best = current;
    int bestMiss = std::abs(readout(current) - wanted);
    for (int c = first; c <= last; ++c) {
        const int miss = std::abs(readout(c) - wanted);
        if (miss < bestMiss ||
            (miss == bestMiss && std::abs(c - current) < std::abs(best - current))) {
            best = c;
            bestMiss = miss;
        }
    }
    return best;
}

// Candidates are clamped just as the returned marker is, so the value compared is the one the
// final position gives.
ChannelPair channelsAt(QPoint p, const VolumeBounds& b) {
    return channelsFromMarker(clampToDisc(p.x(), p.y()), b.min, b.max, b.step, b.reverse);
}

}  // namespace

QPoint markerForVolume(QPoint marker, int percent, const VolumeBounds& b) {
    const int y = nearest(discCentre.y() - discRadius, discCentre.y() + discRadius, marker.y(),
                          percent, [&](int y) {
                              const ChannelPair c = channelsAt({marker.x(), y}, b);
                              return ValueText::volumePercent(c.left, c.right, b.min, b.max);
                          });
    return clampToDisc(marker.x(), y);
}

QPoint markerForBalance(QPoint marker, int lead, const VolumeBounds& b) {
    const int x = nearest(discCentre.x() - discRadius, discCentre.x() + discRadius, marker.x(),
                          lead, [&](int x) {
                              const ChannelPair c = channelsAt({x, marker.y()}, b);
                              return ValueText::balanceLead(c.left, c.right, b.min, b.max);
                          });
    return clampToDisc(x, marker.y());
}

int knobForDecibels(int knobX, int decibels, int min, int max, int step) {
    // The start is clamped too, since nearest() can return it unchanged.
    return nearest(knobLeft, knobRight, clampKnob(knobX), decibels, [&](int x) {
        return ValueText::toneDecibels(valueFromKnob(x, min, max, step), min, max);
    });
}

}  // namespace ValuePositions
