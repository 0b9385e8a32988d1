#pragma once

#include "album/album_session.h"
#include "app/photo_fixture.h"
#include "dialogs/ui/progress_window.h"
#include "flows/photo_import.h"
#include "matching/session_library.h"
#include "photos/ui/photo_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <deque>
#include <functional>

namespace orvane::test {

// Messages of the deletions.
inline const QString kPhotoDeleted = QStringLiteral("选中的照片文件已经删除！");
inline const QString kAllPhotosDeleted = QStringLiteral("照片文件已经全部删除！");

// The button of a window with this exact caption.
inline QPushButton* buttonWithCaption(QWidget& window, const QString& caption) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

// Acts once `ready` holds, or after timeoutMs whatever it holds, so that a modal window always gets closed:
// for windows whose work runs after they appear (checks inside that work would wait on themselves).
inline void whenReady(std::function<bool()> ready, std::function<void()> act, int timeoutMs = 30000) {
    auto* poll = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, qApp, [=] {
        if (!ready() && clock->elapsed() < timeoutMs)
            return;
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start(5);
}

// A photo window over a library of A (one horizontal frame), P (one vertical frame) and C (two horizontal
// frames), answering through a recorder, with its progress window; its file dialog hands over the queued
// selections one by one (nothing left: cancelled).
struct PhotoWindowFixture {
    PhotoWindowFixture() : progress(messages), window(session, messages) {
        session.programFolder = folder.path();
        buildLibrary(session, {singleTemplate(QStringLiteral("A")),
                               singleTemplate(QStringLiteral("P"), QStringLiteral("shu")),
                               advancedTemplate(QStringLiteral("C"), 2, 0)});
        ImportHooks hooks;
        hooks.pickBackground = firstOfPool;
        window.setImportHooks(hooks);
        window.setProgressWindow(&progress);
        window.setFileDialog([this](QWidget* parent) {
            dialogParents.append(parent);
            if (selections.empty())
                return QStringList();
            const QStringList next = selections.front();
            selections.pop_front();
            return next;
        });
    }

    // Photo files photo_<first> … of these recorded sizes.
    QStringList writePhotos(const std::vector<QSize>& sizes, int first = 1) {
        QStringList paths;
        for (const QSize& size : sizes)
            paths.append(writePhoto(folder.path(), first++, size).weizhi);
        return paths;
    }
    // "添加照片" with these files chosen.
    void add(const QStringList& files) {
        selections.push_back(files);
        buttonWithCaption(window, QStringLiteral("添加照片"))->click();
    }
    // Three photos: photo_1 and photo_3 go into C, photo_2 into P.
    void addThree() { add(writePhotos({{400, 300}, {300, 400}, {400, 300}})); }

    QStringList listRow(int row) const {
        QStringList texts;
        const QTreeWidgetItem* item = window.photoList()->topLevelItem(row);
        for (int column = 0; item && column < item->columnCount(); ++column)
            texts.append(item->text(column));
        return texts;
    }

    QTemporaryDir folder;
    AlbumSession session;
    RecordingInteraction messages;
    ProgressWindow progress;
    PhotoWindow window;
    std::deque<QStringList> selections;
    QList<QWidget*> dialogParents;
};

} // namespace orvane::test
