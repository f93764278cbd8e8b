#pragma once

#include <array>
#include <cstddef>

// A std::array indexed by a scoped enumeration (as well as by position), so that tables of
// per-control values read as table[MixerControlType::Bass] without casts at every use.
template <typename Enum, typename T, std::size_t N>
struct EnumArray : std::array<T, N> {
    using std::array<T, N>::operator[];
    constexpr T& operator[](Enum e) { return std::array<T, N>::operator[](std::size_t(e)); }
    constexpr const T& operator[](Enum e) const {
        return std::array<T, N>::operator[](std::size_t(e));
    }
};
