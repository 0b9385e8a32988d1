/*
 * Tests photo deletion on an album session: one photo by row with deletePhoto, all photos with
 * deleteAllPhotos, and pending window requests with carryOutDeletionRequests. CascadeAlbum builds
 * a matched album through the library, photo and matching helpers. Each test then checks what a
 * deletion leaves in frames, used templates, backgrounds, the photo pool and text or picture
 * effects, together with the questions asked and messages shown through RecordingInteraction.
 * Answers to questions must be queued in interaction.answers before each call.
 */
#include "matching/session_library.h"

#include "album/texts.h"
#include "flows/photo_deletion.h"
#include "flows/photo_import.h"
#include "matching/album_templates.h"
#include "matching/matching_engine.h"
#include "photos/photo_list.h"
#include "photos/photo_texts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Expected messages, compared word for word: after one photo is deleted, after its automatic text
// effects also go, and after every photo is deleted.
const QString kDeleted = QStringLiteral("选中的照片文件已经删除！");
const QString kEffectsGone = QStringLiteral("此张照片文件删除后,自动匹配到相关模板中的文字特效也已经删除!！");
const QString kAllDeleted = QStringLiteral("照片文件已经全部删除！");

// The confirmation asked before deleting one photo. It is the short question when the photo is in
// no frame, otherwise the longer one with the frame count filled in; askOne(3), for example, is
// for one photo cycled through three frames.
QString askOne(int frames) {
    return frames == 0
               ? QStringLiteral("删除照片|是否确定要删除当前选中的照片文件?")
               : QStringLiteral(
                     "删除照片|此张照片文件在 %1 个模板文件中使用,删除后,模板文件中的照片文件也会被删除,"
                     "是否确定要删除当前选中的照片文件?")
                     .arg(frames);
}

// A text effect tied to a group mark and a frame position. An empty group makes it manually added
// and any other group automatically added, and deletions treat the two differently.
EffectRecord textEffect(const QString& group, const QString& frame, const QString& start) {
    EffectRecord e;
    e.kaishishijian = start;
    e.wenzitexiao_shifou_zidongtianjia_biaozhu = group;
    e.wenzitexiao_zidongtianjia_biaozhu_zhenweizhishu = frame;
    e.tianjiafangshi = group.isEmpty() ? text::shoudongtianjia : text::zidongtianjia;
    return e;
}

// Puts the group mark on every frame whose hanghao equals the used-template row, so text effects
// with that group belong to that template.
void markTemplate(AlbumSession& session, int usedRow, const QString& group) {
    for (FrameSlotRecord& f : session.ListView_moban_shiyong_canshu)
        if (f.hanghao == QString::number(usedRow))
            f.wenzitexiao_shifou_zidongtianjia_biaozhu = group;
}

// Five horizontal photos; single templates of 125 frames hold photo rows 1, 2 and 4, in that order.
struct CascadeAlbum {
    AlbumSession session;
    RecordingInteraction interaction;

    CascadeAlbum() {
        buildLibrary(session, {singleTemplate(QStringLiteral("A"))});
        addPhotoRows(session, std::vector<QSize>(5, QSize(400, 300)));
        session.Edit_mobanfashi = QLatin1String(token::shiyong_suijimoban);
        // Only photo rows 1, 2 and 4 enter the landscape list, so matching with firstOfPool fills
        // the three used templates with those rows in that order.
        for (int row : {1, 2, 4})
            session.ListView_heng_zhao.push_back(session.ListView_daoru_zhaopian[size_t(row)]);
        rebuildLandscapePool(session);
        runMatchingLoop(session, interaction, firstOfPool);
        interaction.position = 0;
    }
};

} // namespace

TEST(PhotoDeletion, CascadeIntoFramesTemplatesBackgroundsAndTextEffects) {
    CascadeAlbum album;
    AlbumSession& s = album.session;
    ASSERT_EQ(albumPlan(s),
              QStringList({QStringLiteral("A:1"), QStringLiteral("A:2"), QStringLiteral("A:4")}));
    // Used row 1 is the second template (photo row 2, deleted below) and used row 2 is the third.
    // Group 120000_1 therefore belongs to the template that gets emptied.
    markTemplate(s, 1, QStringLiteral("120000_1"));
    markTemplate(s, 2, QStringLiteral("120000_2"));
    s.TForm33_ListView_Image = {
        textEffect(QStringLiteral("120000_1"), QStringLiteral("10"), QStringLiteral("00:00:05")),
        textEffect({}, {}, QStringLiteral("00:01:00")),
        textEffect(QStringLiteral("120000_2"), QStringLiteral("30"), QStringLiteral("00:00:00"))};
    s.ListView_moban_beijing[2].tupianmingcheng.clear(); // a row without picture is refilled from the pool
    album.interaction.answers = {true};

    // Row 2 is photo p3, held by one frame, so the question is askOne(1); the single queued yes
    // confirms it.
    const PhotoDeletion result = deletePhoto(s, 2, album.interaction, firstOfPool);
    EXPECT_TRUE(result.deleted);
    EXPECT_TRUE(result.textEffectsRemoved);
    EXPECT_FALSE(result.listEmptied);
    EXPECT_EQ(album.interaction.questions, QStringList({askOne(1)}));
    EXPECT_EQ(album.interaction.messages, QStringList({kDeleted, kEffectsGone}));

    // Row 1 unchanged, row 2 emptied, row 4 now row 3.
    EXPECT_EQ(albumPlan(s),
              QStringList({QStringLiteral("A:1"), QStringLiteral("A:-"), QStringLiteral("A:3")}));
    // The emptied frame keeps its template data (picture and size) but loses every column tied to
    // the photo: match mark, position, both crops, crop mark and effect group.
    const FrameSlotRecord& emptied = s.ListView_moban_shiyong_canshu[1];
    EXPECT_EQ(emptied.picture, QStringLiteral("pic_1"));
    EXPECT_EQ(emptied.mobanchicun_width, QStringLiteral("800"));
    for (const QString* column :
         {&emptied.pipeizhuangtai, &emptied.zhaopianweizhi, &emptied.jiancai_left_x, &emptied.jiancai_width,
          &emptied.jiancaibiaoji, &emptied.shizhong_jiancai_height,
          &emptied.wenzitexiao_shifou_zidongtianjia_biaozhu})
        EXPECT_TRUE(column->isEmpty());
    EXPECT_EQ(s.ListView_moban_shiyong_canshu[2].zhaopianweizhi, QStringLiteral("/photos/p5.jpg"));
    EXPECT_EQ(s.ListView_moban_shiyong_canshu[2].wenzitexiao_shifou_zidongtianjia_biaozhu,
              QStringLiteral("120000_2"));
    EXPECT_EQ(s.ListView_moban_shiyong[0].zhaopianpipei, text::yiwancheng);
    EXPECT_EQ(s.ListView_moban_shiyong[1].zhaopianpipei, text::weiwancheng);
    EXPECT_EQ(s.ListView_moban_shiyong[2].zhaopianpipei, text::yiwancheng);

    // Photos renumbered 1..4; the pool follows.
    QStringList photos;
    for (const PhotoRecord& p : s.ListView_daoru_zhaopian)
        photos.append(p.xuhao + QLatin1Char(' ') + p.zhaopian);
    EXPECT_EQ(photos, QStringList({QStringLiteral("1 p1"), QStringLiteral("2 p2"), QStringLiteral("3 p4"),
                                   QStringLiteral("4 p5")}));
    ASSERT_EQ(s.ListView_qubu_hengzhao.size(), 4u);
    EXPECT_EQ(s.ListView_qubu_hengzhao[3].hanghao, QStringLiteral("3"));
    EXPECT_EQ(s.ListView_moban_beijing[2].tupianmingcheng, QStringLiteral("p1"));

    // The group of the emptied template is gone; the other's start follows the completed templates before it:
    // template 0 (125 frames) counts, the unfinished template 1 does not: 125 + 30 frames = 6 s.
    ASSERT_EQ(s.TForm33_ListView_Image.size(), 2u);
    EXPECT_EQ(s.TForm33_ListView_Image[0].kaishishijian, QStringLiteral("00:01:00"));
    EXPECT_EQ(s.TForm33_ListView_Image[1].kaishishijian, QStringLiteral("00:00:06"));
}

TEST(PhotoDeletion, QuestionCountsFramesAndRefusals) {
    AlbumSession s;
    RecordingInteraction interaction;
    // With no photos, deletePhoto only reports noPhotos and asks nothing.
    deletePhoto(s, 0, interaction);
    EXPECT_EQ(interaction.messages, QStringList({photo_text::noPhotos}));
    EXPECT_TRUE(interaction.questions.isEmpty());

    buildLibrary(s, {advancedTemplate(QStringLiteral("C"), 3, 0)});
    addPhotoRows(s, {{400, 300}, {400, 300}});
    s.Edit_mobanfashi = QLatin1String(token::shiyong_zuhemoban);
    s.ListView_heng_zhao.push_back(s.ListView_daoru_zhaopian[0]);
    s.comboLandscapeCounter = -1;
    appendUsedTemplate(s, s.ListView_moban[0], firstOfPool); // one photo cycled through three frames
    ASSERT_EQ(albumPlan(s), QStringList({QStringLiteral("C:0,0,0")}));

    // The question comes before the row is checked, so rows −1 and 7 still get askOne(0) and then
    // noPhotoSelected. A no answer deletes nothing and shows no message.
    struct Case {
        qsizetype row;
        bool answer;
        QStringList questions;
        QStringList messages;
        bool deleted;
    } cases[] = {
        {0, false, {askOne(3)}, {}, false},
        {1, false, {askOne(0)}, {}, false},
        {-1, true, {askOne(0)}, {photo_text::noPhotoSelected}, false},
        {7, true, {askOne(0)}, {photo_text::noPhotoSelected}, false},
        {0, true, {askOne(3)}, {kDeleted}, true},
    };
    for (const Case& c : cases) {
        interaction.questions.clear();
        interaction.messages.clear();
        interaction.answers = {c.answer};
        EXPECT_EQ(deletePhoto(s, c.row, interaction, firstOfPool).deleted, c.deleted) << c.row;
        EXPECT_EQ(interaction.questions, c.questions) << c.row;
        EXPECT_EQ(interaction.messages, c.messages) << c.row;
    }
    // Deleting photo 0 empties all three frames of C and leaves only the second photo.
    EXPECT_EQ(albumPlan(s), QStringList({QStringLiteral("C:-,-,-")}));
    EXPECT_EQ(s.ListView_daoru_zhaopian.size(), 1u);
}

TEST(PhotoDeletion, DeleteAllEmptiesTheAlbumButKeepsManualEffects) {
    struct Case {
        bool automaticEffects;
        bool answer;
        const char* question;
    } cases[] = {
        {false, true, "删除照片|是否确定要删除全部照片文件?"},
        {true, true, "删除照片|是否确定要删除全部照片文件?删除后,自动添加到模板中的文字特效也会被全部删除!"},
        {true, false, "删除照片|是否确定要删除全部照片文件?删除后,自动添加到模板中的文字特效也会被全部删除!"},
    };
    // The question gains its second sentence only when an automatic text effect exists. A no
    // answer keeps all five photos and both effects.
    for (const Case& c : cases) {
        CascadeAlbum album;
        AlbumSession& s = album.session;
        s.TForm33_ListView_Image = {textEffect({}, {}, QStringLiteral("00:00:03"))};
        if (c.automaticEffects)
            s.TForm33_ListView_Image.push_back(textEffect(QStringLiteral("1_0"), QStringLiteral("5"), {}));
        EffectRecord automaticPicture;
        automaticPicture.tianjiafangshi = text::zidongtianjia;
        // One picture effect has no add-way mark and one was added automatically; deleting
        // everything removes only the second.
        s.TForm32_ListView_Image = {EffectRecord{}, automaticPicture};
        album.interaction.answers = {c.answer};
        EXPECT_EQ(deleteAllPhotos(s, album.interaction), c.answer);
        EXPECT_EQ(album.interaction.questions, QStringList({QString::fromUtf8(c.question)}));
        if (!c.answer) {
            EXPECT_EQ(s.ListView_daoru_zhaopian.size(), 5u);
            EXPECT_EQ(s.TForm33_ListView_Image.size(), 2u);
            continue;
        }
        EXPECT_EQ(album.interaction.messages, QStringList({kAllDeleted}));
        EXPECT_TRUE(s.ListView_daoru_zhaopian.empty());
        EXPECT_TRUE(s.ListView_qubu_hengzhao.empty());
        EXPECT_TRUE(s.ListView_moban_shiyong.empty());
        EXPECT_TRUE(s.ListView_moban_shiyong_canshu.empty());
        EXPECT_TRUE(s.ListView_moban_beijing.empty());
        ASSERT_EQ(s.TForm33_ListView_Image.size(), 1u);
        EXPECT_EQ(s.TForm33_ListView_Image[0].tianjiafangshi, text::shoudongtianjia);
        ASSERT_EQ(s.TForm32_ListView_Image.size(), 1u); // the automatically placed picture effect went too
        EXPECT_TRUE(s.TForm32_ListView_Image[0].tianjiafangshi.isEmpty());

        // With the album empty, automatic matching and a second delete-all both stop at noPhotos.
        album.interaction.messages.clear();
        runAutomaticMatching(s, album.interaction);
        EXPECT_EQ(album.interaction.messages, QStringList({photo_text::noPhotos}));
        album.interaction.messages.clear();
        EXPECT_FALSE(deleteAllPhotos(s, album.interaction));
        EXPECT_EQ(album.interaction.messages, QStringList({photo_text::noPhotos}));
    }
}

TEST(PhotoDeletion, RequestsDeleteExactlyWhatWasAsked) {
    // Each case sets the photo-files window's request and the main window's request. It then
    // checks the photos left, which deletion ran, and which requests remain: the main window's is
    // always cleared, while the photo-files one stays as it was.
    struct Case {
        const char* photoFiles;
        const char* mainWindow;
        int photosLeft;
        bool one, all;
        const char* photoFilesAfter;
    } cases[] = {
        {"", "shanchu-dange-Form2", 4, true, false, ""},
        {"shanchu-dange", "", 4, true, false, "shanchu-dange"},
        // Both windows asking at once still take one photo, not the one that moves into the row.
        {"shanchu-dange", "shanchu-dange-Form2", 4, true, false, "shanchu-dange"},
        {"shanchu-quanbu", "", 0, false, true, "shanchu-quanbu"},
        {"", "shanchu-quanbu-Form2", 0, false, true, ""},
        {"", "", 5, false, false, ""},
    };
    for (const Case& c : cases) {
        CascadeAlbum album;
        AlbumSession& s = album.session;
        s.photoFilesRequest = QLatin1String(c.photoFiles);
        s.mainWindowRequest = QLatin1String(c.mainWindow);
        // Two yes answers are queued, so a second question in the same run would also be
        // confirmed.
        album.interaction.answers = {true, true};
        const DeletionRequestRun run = carryOutDeletionRequests(s, 0, album.interaction, firstOfPool);
        EXPECT_EQ(int(s.ListView_daoru_zhaopian.size()), c.photosLeft) << c.photoFiles << "/" << c.mainWindow;
        EXPECT_EQ(run.deletedOne, c.one);
        EXPECT_EQ(run.deletedAll, c.all);
        EXPECT_TRUE(s.mainWindowRequest.isEmpty());
        EXPECT_EQ(s.photoFilesRequest, QLatin1String(c.photoFilesAfter));
    }

    // A request of the main window and, later, one of the photo files window: one photo each.
    CascadeAlbum album;
    AlbumSession& s = album.session;
    album.interaction.answers = {true, true};
    s.mainWindowRequest = QLatin1String(token::shanchu_dange_Form2);
    carryOutDeletionRequests(s, 0, album.interaction, firstOfPool);
    s.photoFilesRequest = QLatin1String(token::shanchu_dange);
    carryOutDeletionRequests(s, 0, album.interaction, firstOfPool);
    // Both requests took row 0, so p1 and p2 are gone and p3 comes first.
    EXPECT_EQ(s.ListView_daoru_zhaopian.size(), 3u);
    EXPECT_EQ(s.ListView_daoru_zhaopian[0].zhaopian, QStringLiteral("p3"));
}
