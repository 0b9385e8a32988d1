/*
 * Gives the page the introduction window shows as one HTML document held in a single byte literal.
 * It carries its own style sheet, a header with the name and version, the five production steps,
 * notes on the main window, a few tips, and a footer saying where the template library lives.
 * Nothing is read from disk, so the page needs no other file.
 */
#include "app/introduction_page.h"

#include "orvane_version.h"

namespace orvane {

QByteArray introductionPageHtml() {
    // The raw literal is broken open around ORVANE_VERSION and rejoined by adjacent-literal
    // concatenation, so that macro must expand to a string literal. QByteArrayLiteral keeps the
    // bytes as written, and the page's charset declaration of UTF-8 holds when the source is
    // compiled as UTF-8.
    return QByteArrayLiteral(R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>Orvane 软件简介</title>
<style>
  body { margin: 0; background: #17191e; color: #d9dce3;
         font-family: "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Microsoft YaHei", sans-serif; line-height: 1.7; }
  header { padding: 48px 10% 32px; background: linear-gradient(180deg, #2a2e37, #17191e);
           border-bottom: 2px solid #e2a646; }
  h1 { margin: 0; font-size: 40px; color: #f3f4f7; letter-spacing: 2px; }
  h1 small { font-size: 16px; color: #e2a646; margin-left: 12px; letter-spacing: 0; }
  header p { margin: 8px 0 0; font-size: 18px; color: #aeb3bf; }
  main { padding: 24px 10% 48px; max-width: 960px; }
  h2 { color: #e2a646; font-size: 20px; margin-top: 32px; border-left: 4px solid #e2a646; padding-left: 10px; }
  ol li, ul li { margin: 6px 0; }
  .steps { display: grid; grid-template-columns: repeat(auto-fit, minmax(200px, 1fr)); gap: 14px; padding: 0; }
  .steps li { list-style: none; background: #22252c; border: 1px solid #30343d; border-radius: 8px; padding: 14px 16px; }
  .steps b { display: block; color: #f3f4f7; margin-bottom: 4px; }
  footer { padding: 16px 10%; color: #6f7480; font-size: 13px; border-top: 1px solid #2a2d34; }
</style>
</head>
<body>
<header>
  <h1>Orvane<small>Vetrel )" ORVANE_VERSION R"(</small></h1>
  <p>为影楼打造的电子相册制作软件：照片、音乐、歌词，一键成片。</p>
</header>
<main>
  <h2>制作流程</h2>
  <ul class="steps">
    <li><b>1. 添加照片</b>导入 JPG 照片，软件按横竖自动分类，并为每张照片匹配动画模板。</li>
    <li><b>2. 添加音乐与歌词</b>导入 MP3 音乐和 LRC 歌词，预览时歌词随音乐滚动。</li>
    <li><b>3. 调整效果</b>在模板管理中调整照片位置，剪裁照片，加入画面特效、文字特效和背景图片。</li>
    <li><b>4. 预览</b>在主界面播放整本相册，随时停止并修改。</li>
    <li><b>5. 制作相册</b>选择 VCD、SVCD 或 DVD，每秒 25 帧渲染并编码为 MPEG 视频文件。</li>
  </ul>
  <h2>主界面</h2>
  <ul>
    <li>左侧为功能按钮，中间为预览画面，下方为照片缩略图，可翻页浏览。</li>
    <li>单击缩略图在预览画面中查看照片，双击查看使用该照片的模板效果。</li>
    <li>“放大”“缩小”“默认”调整照片显示大小；按住照片可以拖动查看。</li>
    <li>双击标题栏在默认窗口与全屏窗口之间切换；右上角菜单提供放大窗口。</li>
  </ul>
  <h2>小提示</h2>
  <ul>
    <li>播放相册时其他功能暂停使用，请先点“停止”。</li>
    <li>相册只在本次运行中保存，退出软件前请先制作相册。</li>
    <li>“系统设置”可选择横照片在主界面中全屏显示或适中显示。</li>
  </ul>
</main>
<footer>Orvane · 模板库位于程序目录下的 vevevev 文件夹（安装后位于 share/orvane/vevevev）。</footer>
</body>
</html>
)");
}

} // namespace orvane
