/*
 * Shows the system settings as radio-button groups, each tied through a pointer-to-member to one
 * QString field of the session's SystemSettings. A button's object name is "RadioButton_" plus its
 * token. showSettings uses that name to find the button for the stored value, and a button's
 * handler writes the same token back when it is checked. m_showing separates the two directions,
 * so buttons set by showSettings write nothing. showSettings runs at construction, on each show
 * and after restoring defaults.
 */
#include "dialogs/ui/settings_window.h"

#include "album/album_session.h"
#include "dialogs/settings_defaults.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvane {

namespace {

const QString kPrefix = QStringLiteral("RadioButton_");

// The token is read as Latin-1 and the caption as UTF-8, because the captions passed here are
// Chinese literals.
std::pair<QString, QString> choice(const char* token, const char* caption) {
    return {QString::fromLatin1(token), QString::fromUtf8(caption)};
}

} // namespace

SettingsWindow::SettingsWindow(AlbumSession& session, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm18"), QStringLiteral("系统设置"), parent), m_session(session) {
    resize(600, 500);
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(16, 8, 16, 14);
    layout->setSpacing(6);

    addGroup(layout, QStringLiteral("导入照片时，对横照片的剪裁效果   (支持单张照片模板效果)"),
             &SystemSettings::hengzhaopian_jiancai,
             {choice(token::hengzhaopian_moren, "横照片剪裁成适中效果"),
              choice(token::hengzhaopian_quanping, "横照片剪裁成全屏效果")},
             true);
    addGroup(layout, QStringLiteral("导入照片时，对竖照片的剪裁效果   (支持单张照片模板效果)"),
             &SystemSettings::shuzhaopian_jiancai, {choice(token::shuzhaopian_moren, "竖照片剪裁成适中效果")},
             true);
    addGroup(layout, QStringLiteral("主界面横照片显示效果"), &SystemSettings::zhujiemian_heng_xianshi,
             {choice(token::zhujiemian_heng_shizhong, "横照片适中显示效果"),
              choice(token::zhujiemian_heng_quanpin, "横照片全屏显示效果")},
             true);
    addGroup(layout, QStringLiteral("主界面竖照片显示效果"), &SystemSettings::zhujiemian_shu_xianshi,
             {choice(token::zhujiemian_shu_shizhong, "竖照片适中显示效果")}, true);
    addGroup(layout, QStringLiteral("添加照片时是否为已经使用模板自动添加文字特效"),
             &SystemSettings::wenzitexiao_zidong,
             {choice(token::wenzitexiao_tianjia, "自动添加文字特效"),
              choice(token::wenzitexiao_butianjia, "不添加文字特效")},
             true);
    // Groups the user cannot change: they keep their defaults.
    addGroup(layout, QStringLiteral("添加照片时是否为已经使用模板自动添加画面特效"),
             &SystemSettings::huamiantexiao_zidong,
             {choice(token::huamiantexiao_tianjia, "自动添加画面特效"),
              choice(token::huamiantexiao_butianjia, "不添加画面特效")},
             false);
    addGroup(layout, QStringLiteral("导入照片时，使用模板组合效果"), &SystemSettings::moban_zuhe,
             {choice(token::moban_zuhe_shiyong, "使用模板组合效果"),
              choice(token::moban_zuhe_bushiyong, "不使用模板组合效果")},
             false);

    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* restore = new QPushButton(QStringLiteral("恢复默认设置"), contentArea());
    restore->setObjectName(QStringLiteral("Button2"));
    restore->setMinimumSize(120, 30);
    auto* back = new QPushButton(QStringLiteral("返  回"), contentArea());
    back->setObjectName(QStringLiteral("Button3"));
    back->setProperty("accent", true);
    back->setMinimumSize(96, 30);
    auto* backTwin = new QPushButton(QStringLiteral("返    回"), contentArea());
    backTwin->setObjectName(QStringLiteral("Button1"));
    backTwin->hide();
    buttons->addStretch(1);
    buttons->addWidget(restore);
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(restore, &QPushButton::clicked, this, &SettingsWindow::restoreDefaults);
    // "返  回" only accepts: each choice was written to the session when its button was checked, and
    // closing undoes none of it.
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    connect(backTwin, &QPushButton::clicked, this, &QDialog::accept);
    showSettings();
}

void SettingsWindow::addGroup(QVBoxLayout* layout, const QString& caption, Field field,
                              const std::vector<std::pair<QString, QString>>& choices, bool visible) {
    auto* box = new QGroupBox(caption, contentArea());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 6, 10, 4);
    row->setSpacing(24);
    auto* exclusive = new QButtonGroup(box);
    Group group{field, {}};
    for (const auto& [token, text] : choices) {
        auto* button = new QRadioButton(text, box);
        button->setObjectName(kPrefix + token);
        exclusive->addButton(button);
        row->addWidget(button);
        group.buttons.push_back(button);
        // The handler captures field and token by value, so each button keeps its own pair after
        // the loop. It writes only when its button turns on, so the button turning off in the same
        // click writes nothing.
        connect(button, &QRadioButton::toggled, this, [this, field, token](bool checked) {
            if (checked && !m_showing)
                m_session.systemSettings.*field = token;
        });
    }
    row->addStretch(1);
    box->setVisible(visible);
    layout->addWidget(box);
    m_groups.push_back(std::move(group));
}

void SettingsWindow::showSettings() {
    m_showing = true;
    for (const Group& group : m_groups) {
        // The button named "RadioButton_" plus the stored value is asked to be checked, and the
        // rest of the group are asked to be unchecked.
        const QString& value = m_session.systemSettings.*(group.field);
        for (QRadioButton* button : group.buttons)
            button->setChecked(button->objectName() == kPrefix + value);
    }
    // Cleared before returning, so later user clicks write to the session again.
    m_showing = false;
}

void SettingsWindow::restoreDefaults() {
    // restoreDefaultSettings changes the session; showSettings then moves the buttons to match
    // without writing back.
    restoreDefaultSettings(m_session.systemSettings);
    showSettings();
}

void SettingsWindow::showEvent(QShowEvent* event) {
    DialogFrame::showEvent(event);
    showSettings();
}

} // namespace orvane
