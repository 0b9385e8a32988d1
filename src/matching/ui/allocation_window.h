#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "matching/combo_templates.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace orvane {

class AlbumSession;
class Interaction;

// TForm41 "模板选项：自动为添加的照片分配模板方式": the combo list ListView_zuhemoban, the chosen combo
// template's name and needs, the explanation Label3 and the two ways out: allocate the new photos with the
// chosen combo template or with the library templates. Its close label does not close it; the close key
// leaves it without a choice, which cancels the add.
class AllocationWindow : public DialogFrame {
    Q_OBJECT

public:
    AllocationWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // Shows the session's combo list (built by the caller) with its chosen row, modally; tells how it was
    // left.
    AllocationChoice choose();
    // The session's combo list and chosen row on the controls.
    void showComboList();
    // A click on combo row `row` (-1: in the list but on no row).
    void clickRow(int row);

    QTreeWidget* comboList() const { return m_list; }
    QLabel* explanation() const { return m_explanation; }
    QPushButton* comboButton() const { return m_combo; }
    QPushButton* libraryButton() const { return m_library; }

protected:
    void closeAction() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChosen();
    void leaveWith(AllocationChoice choice);

    AlbumSession& m_session;
    Interaction& m_interaction;
    QTreeWidget* m_list;
    QLineEdit* m_name;
    QLineEdit* m_landscape;
    QLineEdit* m_portrait;
    QLabel* m_explanation;
    QPushButton* m_combo;
    QPushButton* m_library;
    AllocationChoice m_choice = AllocationChoice::Closed;
};

} // namespace orvane
