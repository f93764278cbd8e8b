#pragma once

#include <QPoint>
#include <QString>

#include "ui/window/HitZones.h"

class QWidget;
class Skin;
class SoundModel;

// The hover texts: the zone under the pointer names itself on the readout, except while a
// press is held, and, with the tooltip switch on, in a tooltip.
class HoverHint {
public:
    HoverHint(const SoundModel& model, Skin& skin) : m_model(model), m_skin(skin) {}

    // The pointer is over `zone`, whose text is `text`, with no button held. The readout
    // changes only with the text; a new zone takes the old zone's tooltip away.
    void hover(HitZone zone, const QString& text);
    // The pointer left the window: the readout shows `title` again, and coming back into the
    // same zone shows its text again.
    void leave(const QString& title);
    // Qt asks for the tooltip at a global position, over `widget`.
    void showToolTip(QPoint globalPos, QWidget* widget) const;

    // The application-wide tooltip switch; switched off, a shown tooltip goes.
    void setToolTipsShown(bool on);
    bool toolTipsShown() const { return m_toolTipsShown; }

    const QString& text() const { return m_hint; }

private:
    const SoundModel& m_model;
    Skin& m_skin;
    bool m_toolTipsShown = false;
    HitZone m_hoverZone = HitZone::Drag;
    HitZone m_hintZone = HitZone::Drag;  // the zone whose tooltip may be showing
    QString m_hint;
};
