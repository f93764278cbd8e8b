#include "ui/WheelSteps.h"

#include <climits>

int WheelSteps::add(int delta) {
    if ((delta > 0 && m_rest < 0) || (delta < 0 && m_rest > 0)) m_rest = 0;
    // The sum is taken wide: a storm of huge deltas must not overflow.
    const long long total = static_cast<long long>(m_rest) + delta;
    const long long steps = total / kNotch;
    m_rest = static_cast<int>(total - steps * kNotch);
    if (steps > INT_MAX) return INT_MAX;
    if (steps < INT_MIN) return INT_MIN;
    return static_cast<int>(steps);
}
