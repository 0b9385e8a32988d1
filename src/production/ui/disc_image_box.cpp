/*
 * Builds and resets the production window's disc-image checkbox, whose ticks are written straight
 * into the output settings as they happen.
 */
#include "production/ui/disc_image_box.h"

#include "album/output_settings.h"
#include "production/disc_image.h"
#include "production/production_texts.h"

#include <QCheckBox>

namespace orvane {

QCheckBox* makeDiscImageBox(QWidget* parent, OutputSettings& settings) {
    auto* box = new QCheckBox(production_text::tongshiZhizuoJingxiang, parent);
    box->setObjectName(QStringLiteral("CheckBox_guangpan_jingxiang"));
    // The lambda holds settings by reference, so the settings must outlive the box.
    QObject::connect(box, &QCheckBox::toggled, box,
                     [&settings](bool checked) { settings.setDiscImageWanted(checked); });
    return box;
}

void prepareDiscImageBox(QCheckBox* box, OutputSettings& settings) {
    // The setting is cleared as well as the box, because setChecked(false) emits toggled only when
    // the box was ticked before.
    box->setChecked(false);
    settings.setDiscImageWanted(false);
    // An empty reason means an image can be made; otherwise the box is disabled and the reason
    // appears in full-width brackets after the caption and as the tooltip.
    const QString why = discImageUnavailable(settings);
    box->setEnabled(why.isEmpty());
    box->setText(why.isEmpty() ? production_text::tongshiZhizuoJingxiang
                               : production_text::tongshiZhizuoJingxiang + QStringLiteral("（") + why +
                                     QStringLiteral("）"));
    box->setToolTip(why);
}

} // namespace orvane
