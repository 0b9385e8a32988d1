#include "playback/flash_player.h"
#include "support/test_support.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

// Movies made by common Lottie exporters: a shape layer (rectangle + fill) with "ddd" on the layer and
// "ty" ahead of the other keys, as the exporter writes them. The player must hand them on drawable.
TEST(MovieShapeLayers, ShapeLayersDraw) {
    TempProgramFolder dir;
    const QByteArray json = R"({"v":"5.7.4","fr":25,"ip":0,"op":10,"w":200,"h":100,"ddd":0,"assets":[],
      "layers":[{"ddd":0,"ind":1,"ty":4,"nm":"box","sr":1,
        "ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},"p":{"a":0,"k":[100,50,0]},"a":{"a":0,"k":[0,0,0]},
              "s":{"a":0,"k":[100,100,100]}},
        "ao":0,"shapes":[{"ty":"gr","nm":"g","it":[
            {"ty":"rc","d":1,"s":{"a":0,"k":[200,100]},"p":{"a":0,"k":[0,0]},"r":{"a":0,"k":0},"nm":"r"},
            {"ty":"fl","c":{"a":0,"k":[1,0,0,1]},"o":{"a":0,"k":100},"r":1,"nm":"f"},
            {"ty":"tr","p":{"a":0,"k":[0,0]},"a":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,100]},
             "r":{"a":0,"k":0},"o":{"a":0,"k":100}}]}],
        "ip":0,"op":10,"st":0,"bm":0}],
      "orvane":{"variables":{"l_x_z_y_l_f_c_x_c":"l_x_z_m_v_f_c_s_y_y_lx_c_w_j"}}})";
    const QString path = dir.file(QStringLiteral("shape.rar"));
    writeFile(path, json);

    FlashPlayer player;
    ASSERT_TRUE(player.setMovie(path));
    EXPECT_EQ(player.totalFrames(), 10);
    const QImage frame = player.renderFrame(QSize(200, 100));
    const QColor centre = frame.pixelColor(100, 50);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 40);
    EXPECT_GT(centre.alpha(), 200);
}
