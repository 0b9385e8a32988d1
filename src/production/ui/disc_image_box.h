#pragma once

class QCheckBox;
class QWidget;

namespace orvane {

struct OutputSettings;

// "同时制作光盘镜像" of the production window: its choice goes straight into the output settings, so a tick
// while the frames are made still counts.
QCheckBox* makeDiscImageBox(QWidget* parent, OutputSettings& settings);
// For each production: unticked, and usable only where an image can be made; otherwise its text says why
// (the size, or the package to install).
void prepareDiscImageBox(QCheckBox* box, OutputSettings& settings);

} // namespace orvane
