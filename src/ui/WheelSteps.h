#pragma once

// Turns wheel rotation into whole steps. Rotation comes in eighths of a degree, 120 to a
// notch, as Qt and the status-notifier trays report it; high-resolution wheels and touchpads
// send fractions of that, which are added up so that one notch's worth is one step.
class WheelSteps {
public:
    static constexpr int kNotch = 120;

    // Adds a rotation (positive: away from the user, or to the left) and returns the whole
    // steps it completes. Turning back drops what was left over from the other direction, so
    // that a reversal acts on its first notch.
    int add(int delta);
    void reset() { m_rest = 0; }

private:
    int m_rest = 0;
};
