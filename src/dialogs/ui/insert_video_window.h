#pragma once

#include "dialogs/ui/dialog_frame.h"

namespace orvane {

// TForm22 "插入视频": the frame and a hidden "取消"; inserting videos is not offered, and the window says so.
class InsertVideoWindow : public DialogFrame {
    Q_OBJECT

public:
    explicit InsertVideoWindow(QWidget* parent = nullptr);
};

} // namespace orvane
