/*
 * Puts the hovered zone's text on the readout and keeps it for the tooltip. hover() stores text
 * and zone, showToolTip() reads them when Qt asks, and leave() empties the text, which also stops
 * tooltips until the next hover().
 */
#include "ui/window/HoverHint.h"

#include <QCoreApplication>
#include <QToolTip>

#include "model/SoundModel.h"
#include "skin/Skin.h"
#include "ui/window/HitZones.h"

void HoverHint::hover(HitZone zone, const QString& text) {
    m_hoverZone = zone;
    if (text != m_hint) {
        m_hint = text;
        // An empty text is stored but leaves the readout as it was.
        if (!text.isEmpty() && !m_model.buttonHeld) m_skin.showIndicatorText(text);
    }
    // Compared by zone, not text: two presets with the same name still drop the old tooltip.
    if (m_hoverZone != m_hintZone) {
        QToolTip::hideText();
        m_hintZone = m_hoverZone;
    }
}

void HoverHint::leave(const QString& title) {
    m_hint.clear();
    m_hintZone = HitZone::Drag;
    if (!m_model.buttonHeld) m_skin.showIndicatorText(title);
}

void HoverHint::showToolTip(QPoint globalPos, QWidget* widget) const {
    if (m_toolTipsShown && !m_hint.isEmpty())
        // A preset's name is the user's own, shown as written.
        QToolTip::showText(
            globalPos,
            presetOfZone(m_hoverZone)
                ? m_hint
                : QCoreApplication::translate("HoverHint", m_hint.toUtf8().constData()),
            widget);
    else
        QToolTip::hideText();
}

void HoverHint::setToolTipsShown(bool on) {
    m_toolTipsShown = on;
    if (!on) QToolTip::hideText();
}
