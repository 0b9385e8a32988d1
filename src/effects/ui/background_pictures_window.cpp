/*
 * Lists the session's background records and lets the user inspect one row's picture, preview its
 * transparency in a small movie player, save or reset transparency for one row or all rows, and
 * replace the picture file. m_shownRow records which row the fields, picture and slider describe.
 * selectRow and changePicture use it to tell a slider value not yet saved from the stored
 * toumingdu, and settleUnsavedTransparency offers to save before the shown row changes. Saving,
 * resetting and changing go through session functions, then showList rebuilds the tree from
 * m_session.ListView_moban_beijing, whose indices match the tree rows. prepare must run before
 * exec, because it readies the preview movies and clears state left from an earlier opening.
 */
#include "effects/ui/background_pictures_window.h"

#include "dialogs/ui/file_dialogs.h"
#include "photos/ui/photo_file_dialog.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "playback/ui/movie_view.h"

#include <QCheckBox>
#include <QFileDialog>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace orvane {

namespace {

// kFields and kFieldCaptions are parallel six-entry arrays: entry i names the read-only field
// whose caption is entry i of the other. The six values in showRow follow the same order.
const char* const kFields[] = {"Edit_xuhao",  "Edit_mingcheng", "Edit_geshi",
                               "Edit_kuandu", "Edit_gaodu",     "Edit_weizhi"};
const char* const kFieldCaptions[] = {"图片编号", "图片名称", "图片格式", "图片宽度", "图片高度", "图片位置"};

} // namespace

BackgroundPicturesWindow::BackgroundPicturesWindow(AlbumSession& session, Interaction& interaction,
                                                   QWidget* parent)
    : DialogFrame(QStringLiteral("TForm21"), QStringLiteral("背景图片"), parent), m_session(session),
      m_interaction(interaction) {
    resize(900, 540);
    auto* layout = new QHBoxLayout(contentArea());
    layout->setContentsMargins(12, 10, 12, 12);
    m_list = new QTreeWidget(contentArea());
    m_list->setObjectName(QStringLiteral("ListView_moban_beijing"));
    m_list->setHeaderLabels({QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("类型"),
                             QStringLiteral("分类"), QStringLiteral("图片名称"), QStringLiteral("图片类型"),
                             QStringLiteral("宽度"), QStringLiteral("高度"), QStringLiteral("图片位置"),
                             QStringLiteral("透明度")});
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_list, 1);

    auto* side = new QVBoxLayout;
    auto* form = new QFormLayout;
    // The fields are later found by objectName through findChild, so these names must stay unique
    // among the dialog's line edits.
    for (int i = 0; i < 6; ++i) {
        auto* edit = new QLineEdit(contentArea());
        edit->setObjectName(QString::fromLatin1(kFields[i]));
        edit->setReadOnly(true);
        form->addRow(QString::fromUtf8(kFieldCaptions[i]), edit);
    }
    side->addLayout(form);
    m_picture = new QLabel(contentArea());
    m_picture->setObjectName(QStringLiteral("Image_xianshizhaopian"));
    m_picture->setFixedSize(kBackgroundViewSize);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setStyleSheet(QStringLiteral("background: #0e0f12;"));
    side->addWidget(m_picture, 0, Qt::AlignHCenter);
    auto* frame = new QWidget(contentArea());
    frame->setObjectName(QStringLiteral("ScrollBox_beijingtupian_kuang"));
    // The frame is 4 px larger each way and the player sits at (2, 2), which leaves a 2 px border
    // on every side.
    frame->setFixedSize(kBackgroundPlayerSize + QSize(4, 4));
    m_player = new MovieView(frame);
    m_player->setObjectName(QStringLiteral("ShockwaveFlash_2_beijingtupian_Alpha"));
    m_player->setGeometry(2, 2, kBackgroundPlayerSize.width(), kBackgroundPlayerSize.height());
    // The player stays hidden until showRow has loaded a movie into it.
    m_player->hide();
    side->addWidget(frame, 0, Qt::AlignHCenter);
    m_track = new QSlider(Qt::Horizontal, contentArea());
    m_track->setObjectName(QStringLiteral("suiTrackBar1"));
    m_track->setRange(0, 100);
    m_track->setToolTip(QStringLiteral("左右移动设置背景图片的透明度"));
    side->addWidget(m_track);
    m_all = new QCheckBox(QStringLiteral("背景图片全部设置为一样透明度"), contentArea());
    m_all->setObjectName(QStringLiteral("CheckBox_tongyishezhi"));
    side->addWidget(m_all);
    auto* buttons = new QHBoxLayout;
    // The lambda captures the local layout by reference, so it is only usable while the
    // constructor runs.
    const auto button = [&](const char* caption, const char* name) {
        auto* push = new QPushButton(QString::fromUtf8(caption), contentArea());
        push->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(push);
        return push;
    };
    QPushButton* change = button("更换背景图片", "Button3");
    QPushButton* save = button("保存设置", "Button_baocun");
    QPushButton* reset = button("默认设置", "Button6");
    QPushButton* back = button("返  回", "Button2");
    side->addLayout(buttons);
    side->addStretch(1);
    layout->addLayout(side);

    // itemClicked fires even when the already selected row is clicked again, so that click still
    // reaches selectRow, which keeps the bar value.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { selectRow(m_list->indexOfTopLevelItem(item)); });
    // Only a mouse release replays the preview, not every step of a drag. Keyboard and wheel
    // changes to the slider emit no release, so they do not preview.
    connect(m_track, &QSlider::sliderReleased, this, [this] { previewTransparency(m_track->value()); });
    connect(change, &QPushButton::clicked, this, &BackgroundPicturesWindow::changePicture);
    connect(save, &QPushButton::clicked, this, &BackgroundPicturesWindow::saveSettings);
    connect(reset, &QPushButton::clicked, this, &BackgroundPicturesWindow::defaultSettings);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    // The default chooser returns the first chosen path. If the dialog is cancelled, value(0) on
    // the empty list gives an empty string, which changePicture treats as no choice.
    m_chooseFile = [this] {
        std::unique_ptr<QFileDialog> dialog(
            makeOpenFileDialog(this, QStringLiteral("更换背景图片"), photoFileFilter(), false));
        return runOpenFileDialog(*dialog).value(0);
    };
}

// Returns nullptr when no line edit has that name. clearInformation and showRow dereference the
// result, relying on the six fields built in the constructor.
QLineEdit* BackgroundPicturesWindow::field(const char* name) const {
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Only the first selected item counts; -1 means nothing is selected.
int BackgroundPicturesWindow::selected() const {
    const QList<QTreeWidgetItem*> items = m_list->selectedItems();
    return items.isEmpty() ? -1 : m_list->indexOfTopLevelItem(items.front());
}

void BackgroundPicturesWindow::clearInformation() {
    // With m_shownRow at -1, transparencyUnsaved reports false, so no save prompt follows a
    // cleared panel.
    m_shownRow = -1;
    m_picture->clear();
    m_picture->setToolTip({});
    for (const char* name : kFields)
        field(name)->clear();
}

void BackgroundPicturesWindow::prepare() {
    clearInformation();
    // A failure is only logged, and the window still opens.
    if (Status ready = prepareBackgroundMovies(m_session.programFolder, m_interaction); !ready)
        logLine(QStringLiteral("background transparency preview unavailable: ") + ready.error());
    showList();
    m_list->clearSelection();
    m_track->setValue(0);
    m_all->setChecked(false);
    m_player->player().stop();
    m_player->hide();
}

void BackgroundPicturesWindow::openWindow() {
    prepare();
    exec();
    // Runs after the modal loop ends, whichever button or close action ended it.
    m_player->player().clear();
}

void BackgroundPicturesWindow::showList() {
    // The selection is kept by index across the rebuild. If it was -1, or the list shrank below
    // it, topLevelItem returns null and nothing is reselected.
    const int keep = selected();
    m_list->clear();
    for (const BackgroundRecord& b : m_session.ListView_moban_beijing)
        new QTreeWidgetItem(m_list, {b.bianhao, b.mingcheng, b.leixing, b.fenlei, b.tupianmingcheng,
                                     b.tupianleixing, b.kuandu, b.gaodu, b.tupianweizhi, b.toumingdu});
    if (QTreeWidgetItem* item = m_list->topLevelItem(keep))
        item->setSelected(true);
}

void BackgroundPicturesWindow::selectRow(int row) {
    // The prompt comes before the selection changes, while m_shownRow still names the row whose
    // value the bar holds.
    if (row != m_shownRow)
        settleUnsavedTransparency();
    m_list->clearSelection();
    if (QTreeWidgetItem* item = m_list->topLevelItem(row))
        item->setSelected(true);
    // The row is highlighted even when backgroundRowChosen rejects it; the panel is then left as
    // it was.
    if (!backgroundRowChosen(m_session, row, m_interaction))
        return;
    // A record without a picture path clears the panel, which also drops m_shownRow to -1.
    if (m_session.ListView_moban_beijing[size_t(row)].tupianweizhi.isEmpty()) {
        clearInformation();
        m_interaction.message(QStringLiteral("没有添加背景图片文件！"));
        return;
    }
    // The row shown clicked again keeps the bar as it is.
    showRow(row, row == m_shownRow ? m_track->value()
                                   : m_session.ListView_moban_beijing[size_t(row)].toumingdu.toInt());
}

// False when no row is shown or the shown index lies past the records. For example, shown row 2
// storing "30" with the bar at 45 counts as unsaved.
bool BackgroundPicturesWindow::transparencyUnsaved() const {
    return m_shownRow >= 0 && m_shownRow < int(m_session.ListView_moban_beijing.size()) &&
           m_track->value() != m_session.ListView_moban_beijing[size_t(m_shownRow)].toumingdu.toInt();
}

void BackgroundPicturesWindow::settleUnsavedTransparency() {
    if (!transparencyUnsaved())
        return;
    // The transparency column is refreshed whether the user saves or declines.
    if (m_interaction.confirm(QStringLiteral("背景图片"),
                              QStringLiteral("背景图片的透明度已经更改,是否保存设置?")))
        saveBackgroundTransparency(m_session, m_shownRow, m_track->value(), m_all->isChecked(),
                                   m_interaction);
    // Only the transparency column changes: the clicked item stays alive for the view that sent the click.
    for (int i = 0; i < m_list->topLevelItemCount() && i < int(m_session.ListView_moban_beijing.size()); ++i)
        m_list->topLevelItem(i)->setText(9, m_session.ListView_moban_beijing[size_t(i)].toumingdu);
}

// row must be a valid record index. m_shownRow is set first, so it names this row even if loading
// the movie fails below.
void BackgroundPicturesWindow::showRow(int row, int transparency) {
    const BackgroundRecord& b = m_session.ListView_moban_beijing[size_t(row)];
    m_shownRow = row;
    m_picture->setPixmap(QPixmap::fromImage(backgroundViewPicture(m_session, row)));
    m_picture->setToolTip(QStringLiteral("第%1张, 背景图片名称: %2").arg(row + 1).arg(b.tupianmingcheng));
    const QString values[] = {b.bianhao, b.tupianmingcheng, b.tupianleixing,
                              b.kuandu,  b.gaodu,           b.tupianweizhi};
    for (int i = 0; i < 6; ++i)
        field(kFields[i])->setText(values[i]);
    // A failed preview write is only logged; the fields and picture are already shown.
    if (Status written = writeBackgroundPreview(m_session, row); !written)
        logLine(written.error());
    // The bar is set before the movie loads, so it shows the transparency even when the movie
    // cannot be loaded.
    m_track->setValue(transparency);
    FlashPlayer& movie = m_player->player();
    if (Status loaded = movie.setMovie(m_movies.next(m_session.programFolder)); !loaded) {
        logLine(QStringLiteral("background transparency movie: ") + loaded.error());
        return;
    }
    // The movie stays stopped until previewTransparency sets the value and restarts it.
    movie.stop();
    m_player->show();
    previewTransparency(m_track->value());
}

// With no movie loaded, slider releases change nothing visible.
void BackgroundPicturesWindow::previewTransparency(int value) {
    FlashPlayer& movie = m_player->player();
    if (!movie.hasMovie())
        return;
    movie.setVariable(QStringLiteral("num_stop"), QString::number(value));
    // Jumping to the last frame and back to frame 0 before play makes each call run the movie
    // again from its start with the new value.
    movie.setFrameNum(movie.totalFrames());
    movie.setFrameNum(0);
    movie.play();
    m_player->update();
}

// Saves for the selected row, not necessarily m_shownRow. When the two are the same, the stored
// value now equals the bar, so transparencyUnsaved turns false.
void BackgroundPicturesWindow::saveSettings() {
    if (saveBackgroundTransparency(m_session, selected(), m_track->value(), m_all->isChecked(),
                                   m_interaction))
        showList();
}

void BackgroundPicturesWindow::defaultSettings() {
    if (!resetBackgroundTransparency(m_session, selected(), m_all->isChecked(), m_interaction))
        return;
    // Only runs after a successful reset. The bar goes back to 0 and the player is hidden until a
    // row is shown again.
    m_track->setValue(0);
    m_player->hide();
    m_all->setChecked(false);
    showList();
}

void BackgroundPicturesWindow::changePicture() {
    const int row = selected();
    if (!backgroundRowChosen(m_session, row, m_interaction))
        return;
    // With no chooser set, or a cancelled dialog, the file is empty and nothing changes.
    const QString file = m_chooseFile ? m_chooseFile() : QString();
    if (file.isEmpty())
        return;
    // The new picture shows at once, in the fields and the preview, with the transparency as the bar has it
    // (saved or not).
    const int transparency = row == m_shownRow
                                 ? m_track->value()
                                 : m_session.ListView_moban_beijing[size_t(row)].toumingdu.toInt();
    // On success the tree is rebuilt first, so showRow reads the updated record; on failure the
    // display is left untouched.
    if (changeBackgroundPicture(m_session, row, file, m_interaction)) {
        showList();
        showRow(row, transparency);
    }
}

} // namespace orvane
