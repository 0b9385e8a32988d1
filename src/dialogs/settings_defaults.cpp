/*
 * Resets the five user-changeable SystemSettings fields by copying each from a default-constructed
 * SystemSettings; every other field keeps its current value.
 */
#include "dialogs/settings_defaults.h"

#include "album/system_settings.h"

namespace orvane {

void restoreDefaultSettings(SystemSettings& settings) {
    const SystemSettings defaults;
    settings.hengzhaopian_jiancai = defaults.hengzhaopian_jiancai;
    settings.shuzhaopian_jiancai = defaults.shuzhaopian_jiancai;
    settings.zhujiemian_heng_xianshi = defaults.zhujiemian_heng_xianshi;
    settings.zhujiemian_shu_xianshi = defaults.zhujiemian_shu_xianshi;
    settings.wenzitexiao_zidong = defaults.wenzitexiao_zidong;
}

} // namespace orvane
