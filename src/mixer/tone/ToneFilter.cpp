#include "mixer/tone/ToneFilter.h"

const QString& ToneFilter::sinkName() {
    static const QString name = QStringLiteral("quillotrope_tone");
    return name;
}
