/*
 * Shows the TV-system and picture-quality choices as two radio groups and writes each click
 * straight into the shared output settings, so nothing needs saving when the dialog closes. The
 * settings are read only in showEvent, which checks the radios to match them every time the dialog
 * appears. Only user clicks write back, through choose. A hidden line edit mirrors the quality
 * token, and a hidden close button accepts the dialog.
 */
#include "production/ui/picture_quality_window.h"

#include "album/output_settings.h"
#include "album/tokens.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvane {
namespace {

// Object names are "RadioButton_" plus the given name, e.g. "RadioButton_gaoqing_huazhi".
QRadioButton* radio(const char* name, const QString& caption, QWidget* parent, QVBoxLayout* layout) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QStringLiteral("RadioButton_") + QString::fromLatin1(name));
    layout->addWidget(button);
    return button;
}

// Returns the layout inside the new group box, so radios added to it land in that box.
QVBoxLayout* group(const QString& title, QWidget* parent, QVBoxLayout* into) {
    auto* box = new QGroupBox(title, parent);
    into->addWidget(box);
    return new QVBoxLayout(box);
}

} // namespace

PictureQualityWindow::PictureQualityWindow(OutputSettings& settings, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm6"), QStringLiteral("画面质量"), parent), m_settings(settings) {
    resize(360, 300);
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(20, 10, 20, 14);
    QVBoxLayout* tv = group(QStringLiteral("制式"), contentArea(), layout);
    m_pal = radio("dianshizhishi_PAL", QStringLiteral("PAL 电视制式"), contentArea(), tv);
    m_ntsc = radio("dianshizhishi_NTSC", QStringLiteral("NTSC 电视制式"), contentArea(), tv);
    QVBoxLayout* quality = group(QStringLiteral("画质"), contentArea(), layout);
    m_standard = radio("yiban_huazhi", QStringLiteral("标清画质效果"), contentArea(), quality);
    m_high = radio("gaoqing_huazhi", QStringLiteral("高清画质效果"), contentArea(), quality);
    // Offered by no one: hidden.
    radio("chaoqing_huazhi", QStringLiteral("超清画质效果 (画面细腻)"), contentArea(), quality)->hide();
    m_token = new QLineEdit(contentArea());
    m_token->setObjectName(QStringLiteral("Edit_huamianzhiliang_xuanzhong"));
    m_token->hide();
    auto* closeButton = new QPushButton(QStringLiteral("关闭软件"), contentArea());
    closeButton->setObjectName(QStringLiteral("Button1"));
    closeButton->hide();
    layout->addStretch(1);

    // Each group keeps one of its own two buttons checked, independent of the other group; the
    // hidden third quality radio belongs to neither.
    auto* tvGroup = new QButtonGroup(this);
    tvGroup->addButton(m_pal);
    tvGroup->addButton(m_ntsc);
    auto* qualityGroup = new QButtonGroup(this);
    qualityGroup->addButton(m_standard);
    qualityGroup->addButton(m_high);
    // The setChecked calls in showEvent do not emit clicked, unlike toggled, so syncing the radios
    // never writes the settings back.
    connect(m_pal, &QRadioButton::clicked, this, [this] { choose(token::dianshizhishi_PAL, nullptr); });
    connect(m_ntsc, &QRadioButton::clicked, this, [this] { choose(token::dianshizhishi_NTSC, nullptr); });
    connect(m_standard, &QRadioButton::clicked, this, [this] { choose(nullptr, token::biaoqing); });
    connect(m_high, &QRadioButton::clicked, this, [this] { choose(nullptr, token::gaoqing); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void PictureQualityWindow::showEvent(QShowEvent* event) {
    // Any value other than the NTSC token shows as PAL, and any quality other than the standard
    // token, an empty one included, shows as high.
    const bool ntsc = m_settings.dianshizhishi == QLatin1String(token::dianshizhishi_NTSC);
    (ntsc ? m_ntsc : m_pal)->setChecked(true);
    const bool standard = m_settings.Edit_huamianzhiliang_xuanzhong == QLatin1String(token::biaoqing);
    (standard ? m_standard : m_high)->setChecked(true);
    m_token->setText(m_settings.Edit_huamianzhiliang_xuanzhong);
    DialogFrame::showEvent(event);
}

// A null argument leaves that setting as it is, so each radio changes only its own half.
void PictureQualityWindow::choose(const char* tvSystem, const char* quality) {
    if (tvSystem)
        m_settings.dianshizhishi = QString::fromLatin1(tvSystem);
    if (quality) {
        m_settings.Edit_huamianzhiliang_xuanzhong = QString::fromLatin1(quality);
        m_token->setText(m_settings.Edit_huamianzhiliang_xuanzhong);
    }
}

} // namespace orvane
