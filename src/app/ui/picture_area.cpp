/*
 * Shows one picture centred in an area inside a bordered frame, with an optional startup movie
 * laid over that area. m_idle records whether the resting picture is shown, and in which variant,
 * so place and refreshIdlePicture can redraw it when the size or the album changes. showPicture
 * and clearPicture reset m_idle to None and m_shownPhoto to -1. An event filter on the picture
 * label turns left-button drags into moves of the label, keeping the drag state in string fields
 * of AlbumSession.
 */
#include "app/ui/picture_area.h"

#include "album/album_session.h"
#include "app/photo_view_rules.h"
#include "dialogs/ui/skin.h"
#include "playback/ui/movie_view.h"

#include <QLabel>
#include <QMouseEvent>

namespace orvane {

PictureArea::PictureArea(AlbumSession& session, QWidget* parent) : QFrame(parent), m_session(session) {
    setObjectName(QStringLiteral("ScrollBox_zhujiemian_kuang_00001"));
    // The style sheet selects widgets by object name, so the names set at construction must stay
    // in step with it.
    setStyleSheet(
        QStringLiteral("#ScrollBox_zhujiemian_kuang_00001 { background: #121317; border: 1px solid #30343d; "
                       "border-radius: 4px; } #ScrollBox_zhujiemian { background: #000000; }"));
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("ScrollBox_zhujiemian"));
    // A plain QWidget paints a style-sheet background only with this attribute, which gives the
    // area its black fill.
    m_area->setAttribute(Qt::WA_StyledBackground);
    m_area->resize(kPictureAreaSize);
    m_picture = new QLabel(m_area);
    m_picture->setObjectName(QStringLiteral("Image_zhujiemian"));
    m_picture->installEventFilter(this);

    m_movieBox = new QWidget(this);
    m_movieBox->setObjectName(QStringLiteral("ScrollBox_qi_dong_dong_hua"));
    m_movieBox->hide();
    // The movie view exists from construction until releaseStartupMovie; a non-null m_movie is the
    // sign that it still exists.
    m_movie = new MovieView(m_movieBox);
    m_movie->setObjectName(QStringLiteral("ShockwaveFlash_2"));
    showIdlePicture();
}

void PictureArea::place(const QRect& frame, const QRect& area) {
    setGeometry(frame);
    m_area->setGeometry(area);
    // The resting picture is redrawn because showAlbumFrame scales it to the area's size. Any
    // other picture is only recentred, not rescaled.
    if (m_idle != IdlePicture::None)
        showIdlePicture();
    // The shown picture stays centred whatever the mode.
    if (m_picture->pixmap().isNull() == false)
        m_picture->move(centredIn(m_area->size(), m_picture->size()));
    if (m_movie)
        placeStartupMovie();
}

void PictureArea::showIdlePicture() {
    // The variant depends on whether ListView_daoru_zhaopian is empty. m_idle is set after
    // showAlbumFrame because showPicture resets it to None.
    const bool noPhotos = m_session.ListView_daoru_zhaopian.empty();
    showAlbumFrame(Skin::shared().idlePicture(noPhotos).toImage());
    m_idle = noPhotos ? IdlePicture::WithHint : IdlePicture::Plain;
}

void PictureArea::refreshIdlePicture() {
    // A redraw happens only when a resting picture is shown and its variant no longer fits. For
    // example, if WithHint is shown and a photo is added, true differs from false, so the Plain
    // picture is drawn.
    if (m_idle != IdlePicture::None &&
        (m_idle == IdlePicture::WithHint) != m_session.ListView_daoru_zhaopian.empty())
        showIdlePicture();
}

void PictureArea::showAlbumFrame(const QImage& frame) {
    // A frame is scaled only when it is non-null, differs in size from the area, and the area is
    // wider than kPictureAreaSize. The scaled frame keeps its aspect ratio, so it can fall short
    // on one axis; showPicture then centres it.
    if (frame.isNull() || frame.size() == m_area->size() || m_area->width() <= kPictureAreaSize.width())
        showPicture(frame);
    else
        showPicture(frame.scaled(m_area->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PictureArea::showPicture(const QImage& picture) {
    m_idle = IdlePicture::None;
    m_shownPhoto = -1;
    m_picture->setPixmap(QPixmap::fromImage(picture));
    m_picture->resize(picture.size());
    m_picture->move(centredIn(m_area->size(), picture.size()));
}

void PictureArea::clearPicture() {
    m_idle = IdlePicture::None;
    m_shownPhoto = -1;
    m_picture->clear();
    // The label is shrunk to nothing, and the null pixmap stops place from recentring it.
    m_picture->resize(0, 0);
}

void PictureArea::placeStartupMovie() {
    if (!m_movie)
        return;
    // The frame is parent to both the box and the area, so the area's geometry already uses the
    // coordinates the box needs. raise keeps the box above the area.
    m_movieBox->setGeometry(m_area->geometry());
    m_movie->setGeometry(m_movieBox->rect());
    m_movieBox->show();
    m_movieBox->raise();
}

void PictureArea::releaseStartupMovie() {
    if (!m_movie)
        return;
    // The player is stopped before its view is deleted. Nulling the pointer makes later place and
    // release calls skip the movie, and makes startupMovie return nullptr.
    m_movie->player().stop();
    m_movieBox->hide();
    delete m_movie;
    m_movie = nullptr;
}

bool PictureArea::eventFilter(QObject* watched, QEvent* event) {
    // Only events for the picture label are handled here. `mouse` is read only in the three
    // mouse-event cases.
    if (watched != m_picture)
        return QFrame::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            // A press stores the anxia token and the pressed point, in label coordinates, as
            // strings. Returning true consumes the event.
            m_session.Edit_tuodong_kaiguan = QString::fromLatin1(token::anxia);
            m_session.Edit_tuodong_down_x = QString::number(at.x());
            m_session.Edit_tuodong_down_y = QString::number(at.y());
            return true;
        }
        break;
    case QEvent::MouseMove:
        // The picture moves only while the anxia token is set and Edit_hangshu is not the wu
        // token.
        if (m_session.Edit_tuodong_kaiguan == QLatin1String(token::anxia) &&
            m_session.Edit_hangshu != QLatin1String(token::wu)) {
            // The point pressed stays under the pointer.
            const QPoint pressed(m_session.Edit_tuodong_down_x.toInt(),
                                 m_session.Edit_tuodong_down_y.toInt());
            // For example, if the press was at (10,10) and the pointer is now at (15,12) in label
            // coordinates, the label moves by (5,2).
            m_picture->move(m_picture->pos() + mouse->position().toPoint() - pressed);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            // Release stores the songkai token, so later moves no longer drag the picture.
            m_session.Edit_tuodong_kaiguan = QString::fromLatin1(token::songkai);
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvane
