#include "ui/window/HoverHint.h"

#include <QToolTip>

#include "model/SoundModel.h"
#include "skin/Skin.h"

void HoverHint::hover(HitZone zone, const QString& text) {
    m_hoverZone = zone;
    if (text != m_hint) {
        m_hint = text;
        if (!text.isEmpty() && !m_model.buttonHeld) m_skin.showIndicatorText(text);
    }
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
        QToolTip::showText(globalPos, m_hint, widget);
    else
        QToolTip::hideText();
}

void HoverHint::setToolTipsShown(bool on) {
    m_toolTipsShown = on;
    if (!on) QToolTip::hideText();
}
