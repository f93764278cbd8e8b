// libFuzzer target: the scheme file decoder must never crash or read out of bounds, and what it
// accepts must come back unchanged through the encoder.
#include <cstdint>
#include <cstdlib>

#include "settings/SchemeFile.h"

namespace {

bool sameColors(const TColorScheme& a, const TColorScheme& b) {
    return a.Name == b.Name && a.BkgColor == b.BkgColor && a.CaptionColor == b.CaptionColor &&
           a.PresetsColor == b.PresetsColor && a.SliderColor == b.SliderColor &&
           a.HighColor == b.HighColor && a.MidColor == b.MidColor && a.LowColor == b.LowColor &&
           a.IndicatorBkgColor == b.IndicatorBkgColor && a.IndicatorFrgColor == b.IndicatorFrgColor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
    if (!second.scheme || second.shortLayout || !sameColors(*first.scheme, *second.scheme))
        std::abort();
    if (!first.shortLayout && (first.scheme->GradientType != second.scheme->GradientType ||
                               first.scheme->TrayIconOriginal != second.scheme->TrayIconOriginal ||
                               first.scheme->TrayIconMuted != second.scheme->TrayIconMuted))
        std::abort();
    return 0;
}
