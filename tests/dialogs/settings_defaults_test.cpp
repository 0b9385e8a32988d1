/*
 * Checks restoreDefaultSettings on a SystemSettings value. Each of the five visible groups is set
 * away from its default beforehand and must come back to it, while huamiantexiao_zidong and
 * moban_zuhe must keep the values put into them.
 */
#include "album/system_settings.h"
#include "dialogs/settings_defaults.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(RestoreDefaultSettings, ResetsTheVisibleGroupsOnly) {
    SystemSettings settings;
    settings.hengzhaopian_jiancai = QString::fromLatin1(token::hengzhaopian_moren);
    settings.zhujiemian_heng_xianshi = QString::fromLatin1(token::zhujiemian_heng_shizhong);
    settings.wenzitexiao_zidong = QString::fromLatin1(token::wenzitexiao_butianjia);
    // Any text other than a token counts as changed, not only the other token of the pair.
    settings.shuzhaopian_jiancai = QStringLiteral("changed");
    settings.zhujiemian_shu_xianshi = QStringLiteral("changed");
    // The hidden groups keep whatever they hold.
    settings.huamiantexiao_zidong = QString::fromLatin1(token::huamiantexiao_tianjia);
    settings.moban_zuhe = QString::fromLatin1(token::moban_zuhe_shiyong);

    restoreDefaultSettings(settings);

    EXPECT_EQ(settings.hengzhaopian_jiancai, QLatin1String(token::hengzhaopian_quanping));
    EXPECT_EQ(settings.shuzhaopian_jiancai, QLatin1String(token::shuzhaopian_moren));
    EXPECT_EQ(settings.zhujiemian_heng_xianshi, QLatin1String(token::zhujiemian_heng_quanpin));
    EXPECT_EQ(settings.zhujiemian_shu_xianshi, QLatin1String(token::zhujiemian_shu_shizhong));
    EXPECT_EQ(settings.wenzitexiao_zidong, QLatin1String(token::wenzitexiao_tianjia));
    EXPECT_EQ(settings.huamiantexiao_zidong, QLatin1String(token::huamiantexiao_tianjia));
    EXPECT_EQ(settings.moban_zuhe, QLatin1String(token::moban_zuhe_shiyong));
}

} // namespace
} // namespace orvane
