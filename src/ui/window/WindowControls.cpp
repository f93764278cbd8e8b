/*
 * Turns one snapshot of the window's state into the facts a screen reader is told, and ties each
 * control to its rectangle, its click zone or its step target. controlFacts describes a single
 * control, allControlFacts runs it over the whole enum, and changesBetween compares two such
 * arrays index by index. Nothing is remembered between calls, so whoever wants the changes must
 * keep the earlier array. The order of the WindowControl enum matters throughout: it serves as
 * array index, focus order and offset into the preset names.
 */
#include "ui/window/WindowControls.h"

#include <QCoreApplication>

#include "model/DiscGeometry.h"
#include "skin/IndicatorText.h"
#include "skin/SkinLayout.h"
#include "skin/ValueText.h"

namespace {

// The lookup runs at each call, so the words follow whatever translator is installed then. The
// context must equal the one in the QT_TRANSLATE_NOOP around the source, or the lookup misses and
// the English source comes back.
QString text(const char* source) {
    return QCoreApplication::translate("WindowControls", source);
}

// A name the hover text also shows: translated as the hover text is.
QString hoverName(const char* source) {
    return QCoreApplication::translate("HoverHint", source);
}

ControlFacts button(const QString& name) {
    ControlFacts f;
    f.role = QAccessible::Button;
    f.name = name;
    return f;
}

// A value is set even when the control is unavailable, so the value stays present while
// availability comes and goes. The missing text becomes the description only in the unavailable
// case.
ControlFacts slider(const QString& name, bool available, ControlValue value,
                    const QString& missing) {
    ControlFacts f;
    f.role = QAccessible::Slider;
    f.name = name;
    f.available = available;
    f.value = value;
    if (!available) f.description = missing;
    return f;
}

// Both ends go through the same conversion as the value, so a control at its limit reports exactly
// its minimum or maximum.
ControlValue toneValue(int value, int min, int max) {
    return {ValueText::toneDecibels(value, min, max), ValueText::toneDecibels(min, min, max),
            ValueText::toneDecibels(max, min, max)};
}

}  // namespace

ControlFacts controlFacts(WindowControl control, const WindowControlsState& state) {
    const SkinState& s = state.skin;
    switch (control) {
        case WindowControl::Readout: {
            ControlFacts f;
            f.role = QAccessible::StaticText;
            f.name = readoutWords(state.readout);
            //: what the dot-matrix display at the top of the window is, for screen readers
            f.description = text(QT_TRANSLATE_NOOP("WindowControls", "Readout"));
            return f;
        }
        case WindowControl::Minimize:
            return button(hoverName(QT_TRANSLATE_NOOP("HoverHint", "Minimize")));
        case WindowControl::Store: {
            ControlFacts f = button(hoverName(QT_TRANSLATE_NOOP("HoverHint", "Store...")));
            f.description =
                text(QT_TRANSLATE_NOOP("WindowControls",
                                       "While on, a preset button stores the sound as it is "
                                       "now instead of recalling it"));
            f.checkable = true;
            f.checked = s.storeMode;
            return f;
        }
        case WindowControl::Preset1:
        case WindowControl::Preset2:
        case WindowControl::Preset3:
        case WindowControl::Preset4:
            // The four presets must stay adjacent in the enum and in the order of presetNames:
            // Preset3 is 5 and Preset1 is 3, which gives index 2.
            return button(state.presetNames[size_t(int(control) - int(WindowControl::Preset1))]);
        case WindowControl::Treble:
            // Without the control its raw range is never converted; the slider then reports 0 in a
            // range of 0 to 0.
            return slider(
                hoverName(QT_TRANSLATE_NOOP("HoverHint", "Treble")), s.hasTreble,
                s.hasTreble ? toneValue(s.trebleValue, s.trebleMin, s.trebleMax) : ControlValue{},
                text(QT_TRANSLATE_NOOP("WindowControls", "na: this output has no treble control")));
        case WindowControl::Bass:
            return slider(
                hoverName(QT_TRANSLATE_NOOP("HoverHint", "Bass")), s.hasBass,
                s.hasBass ? toneValue(s.bassValue, s.bassMin, s.bassMax) : ControlValue{},
                text(QT_TRANSLATE_NOOP("WindowControls", "na: this output has no bass control")));
        case WindowControl::Normalize:
            return button(hoverName(QT_TRANSLATE_NOOP("HoverHint", "Normalize")));
        case WindowControl::Volume:
            return slider(
                text(QT_TRANSLATE_NOOP("WindowControls", "Volume")), s.hasVolume,
                {s.hasVolume ? ValueText::volumePercent(s.volumeLeft, s.volumeRight, s.volumeMin,
                                                        s.volumeMax)
                             : 0,
                 0, 100},
                text(QT_TRANSLATE_NOOP("WindowControls", "na: this output has no volume control")));
        case WindowControl::Balance:
            // Balance has no flag of its own: it is worked out from the left and right volume, so
            // it is available exactly when volume is.
            return slider(
                text(QT_TRANSLATE_NOOP("WindowControls", "Balance")), s.hasVolume,
                {s.hasVolume
                     ? ValueText::balanceLead(s.volumeLeft, s.volumeRight, s.volumeMin, s.volumeMax)
                     : 0,
                 -100, 100},
                text(QT_TRANSLATE_NOOP("WindowControls", "na: this output has no volume control")));
        case WindowControl::Mute: {
            ControlFacts f = button(hoverName(QT_TRANSLATE_NOOP("HoverHint", "Mute")));
            // Replaces the role that button() set, whereas Store stays a button that can be
            // checked.
            f.role = QAccessible::CheckBox;
            f.available = s.hasMute;
            f.checkable = true;
            // A mute flag left set while the output has no mute control must not be told as
            // checked.
            f.checked = s.muted && s.hasMute;
            if (!s.hasMute)
                f.description = text(
                    QT_TRANSLATE_NOOP("WindowControls", "na: this output has no mute control"));
            return f;
        }
    }
    // Reached only by a number outside the enum; the result has no role and no name.
    return {};
}

QRect controlRect(WindowControl control) {
    using namespace DiscGeometry;
    switch (control) {
        case WindowControl::Readout:
            return SkinLayout::indicatorField;
        case WindowControl::Normalize:
            return QRect(SkinLayout::normalizeButton, QSize(14, 14));
        case WindowControl::Mute:
            return QRect(SkinLayout::muteButton, QSize(14, 14));
        case WindowControl::Volume:
        case WindowControl::Balance:
            // Volume and balance are two dimensions of one disc and share its square. The extra
            // pixel is the centre itself: a radius of 10 would give a side of 21, with 10 pixels
            // on either side of the centre.
            return QRect(discCentre - QPoint(discRadius, discRadius),
                         QSize(2 * discRadius + 1, 2 * discRadius + 1));
        case WindowControl::Treble:
            return zoneRect(HitZone::Treble);
        case WindowControl::Bass:
            return zoneRect(HitZone::Bass);
        default:
            // Left for this branch are Minimize, Store and the presets, for which buttonZone has a
            // zone. A control added to the enum needs a case above or a zone there, because
            // dereferencing an empty optional is undefined.
            return zoneRect(*buttonZone(control));
    }
}

std::optional<HitZone> buttonZone(WindowControl control) {
    switch (control) {
        case WindowControl::Minimize:
            return HitZone::Minimize;
        case WindowControl::Store:
            return HitZone::Store;
        case WindowControl::Preset1:
            return HitZone::Preset1;
        case WindowControl::Preset2:
            return HitZone::Preset2;
        case WindowControl::Preset3:
            return HitZone::Preset3;
        case WindowControl::Preset4:
            return HitZone::Preset4;
        case WindowControl::Normalize:
            return HitZone::Normalize;
        case WindowControl::Mute:
            return HitZone::Mute;
        default:
            return std::nullopt;
    }
}

std::optional<StepTarget> valueTarget(WindowControl control) {
    switch (control) {
        case WindowControl::Volume:
            return StepTarget::Volume;
        case WindowControl::Balance:
            return StepTarget::Balance;
        case WindowControl::Treble:
            return StepTarget::Treble;
        case WindowControl::Bass:
            return StepTarget::Bass;
        default:
            return std::nullopt;
    }
}

// Steps through the enum from Minimize (1) to Mute (12) and wraps at the ends: forward from Mute
// gives 13, which becomes 1, and back from Minimize gives 0, which becomes 12. The readout counts
// as no focus at all. Unavailable controls are not skipped, as the state is not known here.
WindowControl nextFocus(std::optional<WindowControl> current, bool forward) {
    constexpr int first = int(WindowControl::Minimize);
    constexpr int last = int(WindowControl::Mute);
    if (!current || *current == WindowControl::Readout)
        return WindowControl(forward ? first : last);
    const int n = int(*current) + (forward ? 1 : -1);
    return WindowControl(n > last ? first : n < first ? last : n);
}

QString readoutWords(const QString& shown) {
    // The cut comes before the trimming because leading blanks take up cells too; trimmed first,
    // the text could keep characters the display has no room for.
    QString words = shown.left(IndicatorText::cells).trimmed();
    words.replace(QLatin1String("@B"), QLatin1String("dB"));
    return words;
}

// Each control's facts sit at the index of its enum value, which changesBetween relies on to turn
// an index back into a control.
ControlsFacts allControlFacts(const WindowControlsState& state) {
    ControlsFacts facts;
    for (int c = 0; c < windowControlCount; ++c)
        facts[size_t(c)] = controlFacts(WindowControl(c), state);
    return facts;
}

// One control can give up to three entries, in the order value, name, state. Checked and available
// share one entry: when a muted output loses its mute control both flip, yet a single State is
// reported. Role, description and checkable are not compared, so a change in those alone gives
// nothing.
std::vector<ControlChange> changesBetween(const ControlsFacts& before, const ControlsFacts& after) {
    std::vector<ControlChange> changes;
    for (int c = 0; c < windowControlCount; ++c) {
        const ControlFacts& was = before[size_t(c)];
        const ControlFacts& is = after[size_t(c)];
        const WindowControl control = WindowControl(c);
        // Two empty values compare equal, so buttons and the readout never get here. A changed
        // minimum or maximum counts as well as a changed current value.
        if (was.value != is.value) changes.push_back({control, ControlChange::Kind::Value});
        if (was.name != is.name) changes.push_back({control, ControlChange::Kind::Name});
        if (was.checked != is.checked || was.available != is.available)
            changes.push_back({control, ControlChange::Kind::State});
    }
    return changes;
}
