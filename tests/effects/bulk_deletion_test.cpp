/*
 * Tests bulk deletion of effects by how they were added, manually or automatically, in both the
 * text and picture lists, and the check made before the deletion window opens. Each case builds a
 * fresh session with one template whose frame row 1 carries an automatic stamp, and one manual and
 * one automatic row in each list.
 */
#include "album_fixture.h"
#include "support/test_support.h"

#include "effects/bulk_deletion.h"
#include "effects/effect_texts.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Builds an effect row carrying only how it was added and, for automatic text, its stamp.
EffectRecord placed(const QString& way, const QString& mark = {}) {
    EffectRecord row;
    row.tianjiafangshi = way;
    row.wenzitexiao_shifou_zidongtianjia_biaozhu = mark;
    return row;
}

} // namespace

// Each way removes one row from its own list and leaves the other list at two. Only deleting
// automatic text clears the frame-row stamp. A repeat finds nothing and refuses with a message
// that begins 没有找到.
TEST(BulkDeletion, EachWayDeletesOnlyItsRows) {
    struct Case {
        BulkDeletion which;
        std::size_t picturesLeft;
        std::size_t textsLeft;
        bool marksCleared;
        QString message;
    };
    const Case cases[] = {
        {BulkDeletion::ManualText, 2, 1, false,
         QStringLiteral("已经全部删除手动添加的文字特效,单击[确定]按钮返回到文字特效窗口！")},
        {BulkDeletion::AutomaticText, 2, 1, true,
         QStringLiteral("已经全部删除自动添加的文字特效,单击[确定]按钮返回到文字特效窗口！")},
        {BulkDeletion::ManualPicture, 1, 2, false,
         QStringLiteral("已经全部删除手动添加的画面特效,单击[确定]按钮返回到画面特效窗口！")},
        {BulkDeletion::AutomaticPicture, 1, 2, false,
         QStringLiteral("已经全部删除自动添加的画面特效,单击[确定]按钮返回到画面特效窗口！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.which));
        AlbumSession session;
        addUsedTemplate(session, 100);
        session.ListView_moban_shiyong_canshu[1].wenzitexiao_shifou_zidongtianjia_biaozhu =
            QStringLiteral("1_0");
        session.TForm32_ListView_Image = {placed(text::shoudongtianjia), placed(text::zidongtianjia)};
        session.TForm33_ListView_Image = {placed(text::zidongtianjia, QStringLiteral("1_0")),
                                          placed(text::shoudongtianjia)};
        RecordingInteraction interaction;
        EXPECT_TRUE(deleteEffectsInBulk(session, c.which, interaction));
        EXPECT_EQ(interaction.messages, QStringList{c.message});
        EXPECT_EQ(session.TForm32_ListView_Image.size(), c.picturesLeft);
        EXPECT_EQ(session.TForm33_ListView_Image.size(), c.textsLeft);
        EXPECT_EQ(session.ListView_moban_shiyong_canshu[1].wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty(),
                  c.marksCleared);
        // Nothing of that way is left: a second run finds nothing.
        interaction.messages.clear();
        EXPECT_FALSE(deleteEffectsInBulk(session, c.which, interaction));
        EXPECT_TRUE(interaction.messages.value(0).startsWith(QStringLiteral("没有找到")));
    }
}

TEST(BulkDeletion, WindowOpensOnlyWithRows) {
    AlbumSession session;
    RecordingInteraction interaction;
    // Empty lists refuse both kinds with their own message. One picture row is enough to open the
    // picture window, and no message is added.
    EXPECT_FALSE(bulkDeletionAllowed(session, EffectKind::Text, interaction));
    EXPECT_FALSE(bulkDeletionAllowed(session, EffectKind::Picture, interaction));
    session.TForm32_ListView_Image.resize(1);
    EXPECT_TRUE(bulkDeletionAllowed(session, EffectKind::Picture, interaction));
    EXPECT_EQ(interaction.messages,
              (QStringList{effect_text::noTextEffectsFound, effect_text::noPictureEffectsFound}));
}
