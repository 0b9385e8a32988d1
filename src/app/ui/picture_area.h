#pragma once

#include <QFrame>

class QLabel;

namespace orvane {

class AlbumSession;
class MovieView;

// The main picture area: the frame ScrollBox_zhujiemian_kuang_00001 with the 800 × 450 area
// ScrollBox_zhujiemian centred in it, holding the shown picture Image_zhujiemian (draggable), and the startup
// movie box ScrollBox_qi_dong_dong_hua laid over the area while the startup movie exists.
class PictureArea : public QFrame {
    Q_OBJECT

public:
    PictureArea(AlbumSession& session, QWidget* parent);

    // The frame at `frame` (parent coordinates) with the area at `area` (frame coordinates).
    void place(const QRect& frame, const QRect& area);

    // The resting picture; it asks the user to add photos only while the album has none.
    void showIdlePicture();
    // Redraws a shown resting picture after the album's photos changed.
    void refreshIdlePicture();
    bool showsAddPhotosHint() const { return m_idle == IdlePicture::WithHint; }
    void showPicture(const QImage& picture);
    // A frame of the album preview: scaled to the area when the area has grown with the window.
    void showAlbumFrame(const QImage& frame);
    void clearPicture();
    // The photo row whose picture is shown (set by whoever showed it), -1 for anything else.
    void setShownPhoto(int row) { m_shownPhoto = row; }
    int shownPhoto() const { return m_shownPhoto; }
    QLabel* picture() const { return m_picture; }
    QWidget* area() const { return m_area; }

    // The startup movie's player view, nullptr once released.
    MovieView* startupMovie() const { return m_movie; }
    // Puts the movie box over the area again and shows it.
    void placeStartupMovie();
    // Stops the movie, hides its box and frees the player.
    void releaseStartupMovie();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AlbumSession& m_session;
    QWidget* m_area;
    QLabel* m_picture;
    QWidget* m_movieBox;
    MovieView* m_movie;
    enum class IdlePicture { None, Plain, WithHint } m_idle = IdlePicture::None;
    int m_shownPhoto = -1;
};

} // namespace orvane
