/*
 * Builds and plays one template on its own. open empties the preview and hand-over folders,
 * unpacks the template's packed movie into the preview folder and writes a black hand-over
 * picture. For a non-library template it also works out the album frame where the template starts
 * and makes an effect stepper. makePictures then writes the template's pictures and fits each one
 * to its slot's shape, and load prepares the movie and gives it to a FlashPlayer that is reused
 * across reloads. step moves one template frame at a time and composes it with the effect
 * overlays. setDisplayMode redoes makePictures and load on the movie file open left behind, and
 * close deletes the whole preview tree.
 */
#include "playback/template_preview.h"

#include "album/album_session.h"
#include "album/log.h"
#include "album/texts.h"
#include "album/tokens.h"
#include "library/clock.h"
#include "library/folder_helpers.h"
#include "library/library_paths.h"
#include "library/packed_file.h"
#include "library/template_index.h"
#include "matching/template_preview_request.h"
#include "playback/album_frame.h"
#include "playback/album_timeline.h"
#include "playback/flash_player.h"
#include "playback/prepared_movie.h"
#include "playback/work_folder.h"

#include <QDir>
#include <QPainter>

namespace orvane {

namespace {

// Passed to unpackNested as the layer count for every template's packed movie.
constexpr int kTemplateLayers = 20;

// Only the token decides this. The used-template and photo double-click previews both take the
// non-library path, which gives them an album start frame, effects and real pictures.
bool isLibrary(const TemplatePreview::Setup& setup) {
    return setup.token == QLatin1String(kPreviewLibraryTemplate);
}

// A picture shaped unlike the movie's picture is fitted and centred on black in that shape, so the movie,
// which stretches every picture to its own size, shows it undistorted.
void fitToShape(const QString& file, QSize shape) {
    QImage picture(file);
    if (picture.isNull() || shape.isEmpty())
        return;
    const qint64 pw = picture.width(), ph = picture.height(), sw = shape.width(), sh = shape.height();
    // The aspect ratios are compared by cross-multiplying in 64 bits. A 1600×900 picture for a
    // 1920×1080 slot gives 1,728,000 on both sides and is left as it is, and so is any picture
    // whose difference is at most 1 % of pw·sh.
    if (qAbs(pw * sh - ph * sw) * 100 <= pw * sh) // within 1 %
        return;
    // The picture's dimension that is too long for the shape is kept and the other is extended. A
    // 1000×1000 picture for 1920×1080 has pw·sh = 1,080,000 < ph·sw = 1,920,000, so the canvas is
    // 1777×1000 and the picture sits between 388 px black bars.
    const QSize canvasSize =
        pw * sh > ph * sw ? QSize(int(pw), int(pw * sh / sw)) : QSize(int(ph * sw / sh), int(ph));
    // expandedTo keeps a side from being 0 when the integer division truncates for a very small
    // picture, for example pw = 1 against a 1920×1080 shape.
    QImage canvas(canvasSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage(
        QPoint((canvas.width() - picture.width()) / 2, (canvas.height() - picture.height()) / 2), picture);
    painter.end();
    // The file is overwritten in place. Its new shape is within 1 % of the slot, so a later fitAll
    // leaves it alone: 1777×1000 against 1920×1080 differs by 84,000, which is less than
    // 1,919,160.
    saveJpeg(canvas, file);
}

} // namespace

QImage placeholderPicture(QSize design) {
    // Design pixels are scaled from the design frame to the preview size, so a design of the full
    // frame comes out at exactly kPreviewSize. qMax keeps zero or tiny designs at 1×1 at least.
    const QSize size(qMax(1, design.width() * kPreviewSize.width() / kDesignFrameSize.width()),
                     qMax(1, design.height() * kPreviewSize.height() / kDesignFrameSize.height()));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0xd4, 0xd0, 0xc8));
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    if (canDrawText())
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("picture"));
    else
        painter.drawRect(picture.rect().adjusted(0, 0, -1, -1)); // fonts need a GUI application
    return picture;
}

TemplatePreview::Setup templatePreviewSetup(const TemplatePreviewRequest& request) {
    // Copies the request's fields in Setup's declaration order: token, row, columns, weizhi.
    return {request.token, request.row, request.columns, request.weizhi};
}

// Follows three tables. The slot row's hanghao gives the used-template row, and that row's xuhao
// gives the library index entry whose weizhi is the packed movie. Each index out of range stops
// the chain and leaves the remaining fields at their defaults. If slotRow itself is out of range,
// *mode is not touched.
TemplatePreview::Setup photoTemplateSetup(const AlbumSession& session, int slotRow, PhotoDisplayMode* mode) {
    TemplatePreview::Setup setup;
    setup.token = QString::fromLatin1(kPreviewPhotoTemplate);
    if (slotRow < 0 || slotRow >= int(session.ListView_moban_shiyong_canshu.size()))
        return setup;
    const FrameSlotRecord& slot = session.ListView_moban_shiyong_canshu[size_t(slotRow)];
    setup.row = slot.hanghao.toInt();
    if (setup.row >= 0 && setup.row < int(session.ListView_moban_shiyong.size()))
        setup.columns = session.ListView_moban_shiyong[size_t(setup.row)];
    const int number = setup.columns.xuhao.toInt();
    if (number >= 0 && number < int(session.ListView_mobancanshu.size()))
        setup.weizhi = session.ListView_mobancanshu[size_t(number)].weizhi;
    if (mode)
        *mode = slot.jiancaibiaoji == QLatin1String(token::shizhong) ? PhotoDisplayMode::Fitted
                                                                     : PhotoDisplayMode::FullScreen;
    return setup;
}

TemplatePreview::TemplatePreview(AlbumSession& session) : m_session(session) {}

TemplatePreview::~TemplatePreview() = default;

QString TemplatePreview::previewFolder() const {
    // The movie and all of the template's pictures live in this one fixed folder under the preview
    // tree.
    return LibraryPaths(m_session.programFolder).previewTree() +
           QStringLiteral("/wj_y_l/wj_y_l/wj_y_l/wj_y_l");
}

QString TemplatePreview::movieFile() const {
    // The extension comes from the session's Edit_kuozhanming_1. This is one of the two final
    // outputs of unpackNested in open.
    return previewFolder() + QStringLiteral("/wj_y_l_d_g_2") + m_session.Edit_kuozhanming_1;
}

bool TemplatePreview::offersDisplayModes() const {
    return isLibrary(m_setup) && m_setup.columns.fenlei == text::hengzhaomoban;
}

int TemplatePreview::totalFrames() const {
    return m_player ? m_player->totalFrames() : 0;
}

QString TemplatePreview::clockText() const {
    // The time at the end of the frame shown: the last frame of a 9 s template reads 00:00:09.
    return framesToClock(m_startFrame + m_templateFrame + 1).longText();
}

Status TemplatePreview::open(const Setup& setup, PhotoDisplayMode mode) {
    m_setup = setup;
    m_mode = mode;
    const LibraryPaths paths(m_session.programFolder);
    const QString handOver = paths.previewTree() + QStringLiteral("/wj_y_l/wj_y_l/pic");
    // Both folders are emptied first so that no movie or picture from an earlier preview survives.
    // If either folder cannot be made, open fails before anything is unpacked.
    for (const QString& folder : {previewFolder(), handOver}) {
        removeFolderAndWait(folder);
        if (auto made = ensureFolder(folder); !made)
            return fail(made.error());
    }
    // The work folder holds the intermediate layer files. The time stamp in their names keeps them
    // apart from the files of earlier opens.
    ensureFolder(paths.workFolder());
    const QString ext = m_session.Edit_kuozhanming_1;
    const QString stamp = timeStamp();
    // The packed movie is unpacked through kTemplateLayers intermediate files named by layer index
    // t. The last layer ends in the two listed preview-folder files, of which movieFile is the one
    // load prepares.
    const Status unpacked = unpackNested(
        setup.weizhi, kTemplateLayers,
        [&](int t) {
            return paths.workFolder() + QStringLiteral("/wj_y_l_d_g_2_") + QString::number(t) + stamp + ext;
        },
        {movieFile(), previewFolder() + QStringLiteral("/wj_y_l_d_g_2_2") + ext});
    if (!unpacked) {
        // The detailed error goes to the log, and the user sees the template name and its packed
        // path.
        logLine(unpacked.error());
        return fail(QStringLiteral("模板动画文件无法使用：") + setup.columns.moban + QStringLiteral(" (") +
                    setup.weizhi + QLatin1Char(')'));
    }
    // A blank hand-over picture: the movie starts from nothing.
    QImage blank(81, 57, QImage::Format_RGB32);
    blank.fill(Qt::black);
    // The hand-over picture goes to the pic folder beside the preview folder, not into it.
    saveJpeg(blank, handOver + QStringLiteral("/picture_0.jpg"));

    // A library template starts at frame 0. For a used row, the frames of every completed row
    // before it are added up: completed rows 0 and 2 with 250 and 300 frames put row 3 at album
    // frame 550.
    m_startFrame = 0;
    if (!isLibrary(setup)) {
        for (const int row : completedTemplateRows(m_session))
            if (row < setup.row)
                m_startFrame += usedTemplateFrames(m_session, row);
        m_effects = makeEffectStepper(m_session, EffectSetting::TemplatePreview, kPreviewSize);
    }
    // The pictures are written before load. A failure of either step ends open with that status,
    // and the caller's close removes the folders.
    if (Status made = makePictures(); !made)
        return made;
    return load();
}

Status TemplatePreview::makePictures() {
    // The library index entry comes from the row's xuhao. Its three bar-separated lists (names,
    // widths, heights) are read in parallel by position.
    const int number = m_setup.columns.xuhao.toInt();
    if (number < 0 || number >= int(m_session.ListView_mobancanshu.size()))
        return fail(QStringLiteral("template %1 is not in the library").arg(m_setup.columns.xuhao));
    const TemplateIndexRecord& index = m_session.ListView_mobancanshu[size_t(number)];
    const QStringList names = splitBarList(index.xpjpgmc);
    const QStringList widths = splitBarList(index.xpkd);
    const QStringList heights = splitBarList(index.xpgd);
    // value(j) gives an empty string for a missing width or height, which becomes 0. fitToShape
    // returns at once on that empty shape.
    const auto fitAll = [&] {
        for (int j = 0; j < names.size(); ++j)
            fitToShape(previewFolder() + QLatin1Char('/') + names[j] + QStringLiteral(".jpg"),
                       QSize(widths.value(j).toInt(), heights.value(j).toInt()));
    };
    if (!isLibrary(m_setup)) {
        // A used template gets its real pictures at preview size in the current mode. No
        // background placeholder is written on this path.
        makeTemplatePictures(m_session, m_setup.row, previewFolder(), kPreviewSize, m_mode);
        fitAll();
        return Status::success();
    }
    // The background placeholder always takes the whole design frame.
    saveJpeg(placeholderPicture(kDesignFrameSize), previewFolder() + QStringLiteral("/wj_y_l_b_j.jpg"));
    for (int j = 0; j < names.size(); ++j) {
        QSize design(widths.value(j).toInt(), heights.value(j).toInt());
        if (m_setup.columns.fenlei == text::hengzhaomoban)
            design = m_mode == PhotoDisplayMode::Fitted ? QSize(1620, 1080) : kDesignFrameSize;
        else if (!design.isValid() || design.isEmpty())
            design = m_setup.columns.fenlei == text::shuzhaomoban ? QSize(1080, 1920) : kDesignFrameSize;
        saveJpeg(placeholderPicture(design),
                 previewFolder() + QLatin1Char('/') + names[j] + QStringLiteral(".jpg"));
    }
    fitAll();
    return Status::success();
}

Status TemplatePreview::load() {
    QHash<QString, QString> variables;
    // Only a used template whose row has a background entry passes that background's transparency
    // to the movie as a variable.
    if (!isLibrary(m_setup) && m_setup.row >= 0 && m_setup.row < int(m_session.ListView_moban_beijing.size()))
        variables.insert(kBackgroundTransparencyVariable,
                         m_session.ListView_moban_beijing[size_t(m_setup.row)].toumingdu);
    Result<std::unique_ptr<PreparedMovie>> movie = prepareMovie(movieFile(), variables);
    // A movie that prepares without error is still refused unless its marker variable holds the
    // expected value. Both cases give the user the same message as a failed unpack.
    if (!movie.ok() || movie.value()->variable(kTemplateMarkerVariable) != kTemplateMarkerValue) {
        logLine(movie.ok() ? QStringLiteral("%1 carries no template marker").arg(movieFile())
                           : movie.error());
        return fail(QStringLiteral("模板动画文件无法使用：") + m_setup.columns.moban + QStringLiteral(" (") +
                    m_setup.weizhi + QLatin1Char(')'));
    }
    // The player is made once and kept, so setDisplayMode reloads into the same player.
    if (!m_player)
        m_player = std::make_unique<FlashPlayer>();
    m_player->adopt(std::move(movie).value());
    // Rewinds to frame -1, so nothing is shown until the first step.
    replay();
    return Status::success();
}

Status TemplatePreview::setDisplayMode(PhotoDisplayMode mode) {
    // The mode is stored before the pictures are made, so displayMode() reports the new mode even
    // when the change fails.
    m_mode = mode;
    if (Status made = makePictures(); !made)
        return made;
    return load();
}

void TemplatePreview::replay() {
    m_templateFrame = -1;
    m_frame = QImage();
    if (m_effects) {
        // end before begin restarts the effects, so their overlays begin again with the template's
        // first frame.
        m_effects->end();
        m_effects->begin();
    }
}

bool TemplatePreview::step() {
    // The last frame shown is totalFrames − 1: with 225 frames, the step that shows frame 224
    // returns true and the next one returns false.
    if (!m_player || m_templateFrame + 1 >= m_player->totalFrames())
        return false;
    ++m_templateFrame;
    m_player->setFrameNum(m_templateFrame);
    const std::vector<EffectOverlay> overlays =
        m_effects ? m_effects->step(int(m_startFrame + m_templateFrame)) : std::vector<EffectOverlay>();
    m_frame = composeAlbumFrame(kPreviewSize, *m_player, overlays, nullptr);
    return true;
}

void TemplatePreview::close() {
    // The effects are ended before the stepper is dropped. Deleting the whole preview tree also
    // removes the hand-over folder.
    if (m_effects)
        m_effects->end();
    m_effects.reset();
    m_player.reset();
    deleteTree(LibraryPaths(m_session.programFolder).previewTree());
}

} // namespace orvane
