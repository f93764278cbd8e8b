// libFuzzer target: the scheme file decoder must never crash or read out of bounds, and what it
// accepts must come back unchanged through the encoder.
#include <cstdint>
#include <cstdlib>

#include "settings/SchemeFile.h"

namespace {

// Leaves out gradientType and the two tray icon flags, which the caller compares separately
// because they need not survive when the input had the short layout.
bool sameColors(const ColorScheme& a, const ColorScheme& b) {
    return a.name == b.name && a.colors.bkgColor == b.colors.bkgColor &&
           a.captionColor == b.captionColor && a.colors.presetsColor == b.colors.presetsColor &&
           a.colors.sliderColor == b.colors.sliderColor &&
           a.colors.highColor == b.colors.highColor && a.colors.midColor == b.colors.midColor &&
           a.colors.lowColor == b.colors.lowColor &&
           a.colors.indicatorBkgColor == b.colors.indicatorBkgColor &&
           a.colors.indicatorFrgColor == b.colors.indicatorFrgColor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The array borrows the fuzzer's buffer without copying it, so it is valid only during this
    // call and has no added terminator that could hide a read past size.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const SchemeReadResult first = decodeSchemeRecord(bytes);
    if (!first.scheme) {
        if (first.error.isEmpty()) std::abort();  // a refusal always says why
        return 0;
    }
    const QByteArray encoded = encodeSchemeRecord(*first.scheme);
    if (encoded.size() != kSchemeRecordSize) std::abort();
    const SchemeReadResult second = decodeSchemeRecord(encoded);
    // The encoder must produce the full layout even when the input was short, so a second result
    // still marked short is a failure.
    if (!second.scheme || second.shortLayout || !sameColors(*first.scheme, *second.scheme))
        std::abort();
    // These three fields must match only for full-layout input; a short record that gains
    // different values on the way through is accepted.
    if (!first.shortLayout &&
        (first.scheme->colors.gradientType != second.scheme->colors.gradientType ||
         first.scheme->trayIconOriginal != second.scheme->trayIconOriginal ||
         first.scheme->trayIconMuted != second.scheme->trayIconMuted))
        std::abort();
    return 0;
}
