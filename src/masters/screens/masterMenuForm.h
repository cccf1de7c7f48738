#pragma once
// The master menu (frmMenuMasuta, "マスタメニュー"): for each master a button that opens its
// editor and beneath it a "Report" button that prints its list. The free masters' buttons carry
// the titles the company gave them and are hidden for a free master it does not use.
#include "masters/masterLists.h"

#include <QDialog>
#include <array>

class QToolButton;

namespace masters {

class MasterMenuForm : public QDialog {
    Q_OBJECT
public:
    explicit MasterMenuForm(QWidget* parent = nullptr);

    // Command1 to Command19 and Command21 to Command39, in the order of Master.
    std::array<QToolButton*, kMasterCount> editorButtons{};
    std::array<QToolButton*, kMasterCount> reportButtons{};
    QToolButton* backButton = nullptr;  // Command20
    QToolButton* helpButton = nullptr;  // Command40

    // Opens the master's editor, or prints its list, as its buttons do.
    void openEditor(Master master);
    void printList(Master master);

private:
    void setupUi();
    // Names the free masters' buttons from the company's titles, or hides them.
    void loadFreeTitles();

    // The free masters' titles as the buttons show them.
    std::array<QString, 5> freeTitles_;
};

}  // namespace masters
