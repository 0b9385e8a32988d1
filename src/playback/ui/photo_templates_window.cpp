/*
 * A dialog that lists the used templates holding one photo. openForPhoto asks
 * photoTemplatesOpening whether to open at all and fills the list. For PreviewAtOnce, a 1 ms timer
 * selects the first row, previews it and then starts a second 1 ms timer that accepts the dialog.
 * A double-click, the OK button and that timer all go through previewChosenTemplate. There
 * checkChosenTemplate decides whether to refuse, close for completion, or pass column 4's slot row
 * to the preview callback. After exec, the completion request runs when the session's
 * Edit_zidongkongzhi holds the dakai_mobanguanli_anniu token.
 */
#include "playback/ui/photo_templates_window.h"

#include "album/album_session.h"
#include "album/tokens.h"
#include "playback/photo_templates.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace orvane {

PhotoTemplatesWindow::PhotoTemplatesWindow(AlbumSession& session, Interaction& interaction,
                                           std::function<void(int)> preview, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm20"), QStringLiteral("预览此张照片所使用的模板效果"), parent),
      m_session(session), m_interaction(interaction), m_preview(std::move(preview)) {
    resize(640, 360);
    m_caption = new QLabel(contentArea());
    m_caption->setObjectName(QStringLiteral("Label_tishi"));
    m_caption->setGeometry(14, 8, 610, 24);
    m_list = new QTreeWidget(contentArea());
    m_list->setObjectName(QStringLiteral("ListView_zhaopian_yu_pipei_moban"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("照片名称"), QStringLiteral("使用模板"),
                             QStringLiteral("照片位置"), QStringLiteral("标注")});
    m_list->setGeometry(14, 38, 610, 220);
    m_list->header()->resizeSection(0, 50);
    m_list->header()->resizeSection(1, 110);
    m_list->header()->resizeSection(2, 140);
    m_list->header()->resizeSection(3, 240);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { previewChosenTemplate(); });

    m_ok = new QPushButton(QStringLiteral("确定"), contentArea());
    m_ok->setObjectName(QStringLiteral("Button_queding"));
    m_ok->setProperty("accent", true);
    m_ok->setGeometry(210, 272, 96, 30);
    connect(m_ok, &QPushButton::clicked, this, &PhotoTemplatesWindow::previewChosenTemplate);
    auto* back = new QPushButton(QStringLiteral("返回"), contentArea());
    back->setObjectName(QStringLiteral("Button_fanhui"));
    back->setGeometry(330, 272, 96, 30);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    // A 1 ms single-shot timer lets the automatic preview run inside exec's event loop, once the
    // window is showing.
    m_openTimer = new QTimer(this);
    m_openTimer->setObjectName(QStringLiteral("Timer_dakai_chuangkou"));
    m_openTimer->setSingleShot(true);
    m_openTimer->setInterval(1);
    connect(m_openTimer, &QTimer::timeout, this, [this] {
        if (m_list->topLevelItemCount() > 0)
            m_list->setCurrentItem(m_list->topLevelItem(0));
        previewChosenTemplate();
        // The close timer starts only after the preview callback has returned, so the dialog
        // accepts itself on a later pass of its event loop.
        m_closeTimer->start();
    });
    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("Timer1"));
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(1);
    connect(m_closeTimer, &QTimer::timeout, this, &QDialog::accept);
}

void PhotoTemplatesWindow::showTemplatesOfPhoto(int photoRow) {
    const std::vector<PhotoTemplateRow> rows = photoTemplateRows(m_session, photoRow);
    m_caption->setText(photoTemplatesCaption(int(rows.size())));
    m_list->clear();
    for (const PhotoTemplateRow& row : rows)
        m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{
            // Column 4, "标注", holds the frame-slot row that previewChosenTemplate reads back with
            // toInt.
            row.xuhao, row.zhaopianmingcheng, row.shiyongmoban, row.zhaopianweizhi, row.biaozhu}));
}

bool PhotoTemplatesWindow::openForPhoto(int photoRow) {
    const PhotoTemplatesOpening opening = photoTemplatesOpening(m_session, photoRow);
    if (opening == PhotoTemplatesOpening::Nothing)
        return false;
    showTemplatesOfPhoto(photoRow);
    if (opening == PhotoTemplatesOpening::PreviewAtOnce)
        m_openTimer->start();
    exec();
    // Both timers are stopped after exec so that a pending tick cannot fire during a later exec of
    // this window.
    m_openTimer->stop();
    m_closeTimer->stop();
    if (m_session.Edit_zidongkongzhi == QLatin1String(token::dakai_mobanguanli_anniu))
        (*m_completion)();
    return true;
}

void PhotoTemplatesWindow::previewChosenTemplate() {
    QTreeWidgetItem* chosen = m_list->currentItem();
    // With no current item, -1 is passed and checkChosenTemplate decides what that means.
    const int slotRow = chosen ? chosen->text(4).toInt() : -1;
    switch (checkChosenTemplate(m_session, slotRow, m_interaction)) {
    case ChosenTemplate::Refused:
        return;
    case ChosenTemplate::CloseForCompletion:
        // The close goes through the close timer, so accept happens on the next event-loop pass.
        m_closeTimer->start();
        return;
    case ChosenTemplate::Preview:
        if (m_preview)
            m_preview(slotRow);
        return;
    }
}

} // namespace orvane
