#pragma once
// The wage-table catalogue (frmChinginhyou, "賃金表表示・印刷・削除"): the basic-pay items or the
// allowances in use that keep a table, the dates of the chosen item's stored versions, and what
// to do with one version: show and print it, send it to a spreadsheet, or (in the full mode)
// delete it. Grade tables go on to the grade-table print and export forms.
#include "wage/tables/catalogue.h"

#include <QDialog>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace wage::tables {

enum class CatalogueMode {
    Full,          // from the main menu: with the deletion
    ViewAndPrint,  // in the design work: "賃金表表示・印刷", no deletion
};

class WageTableCatalogueForm : public QDialog {
    Q_OBJECT
public:
    explicit WageTableCatalogueForm(CatalogueMode mode, QWidget* parent = nullptr);

    QRadioButton* basicPayOption = nullptr;   // Option2(0): 基本給
    QRadioButton* allowanceOption = nullptr;  // Option2(1): 手当
    QListWidget* basicPayList = nullptr;      // DataList1: 基本給名称, holding Code and 表種区分
    QListWidget* allowanceList = nullptr;     // DataList2: 手当名称, the same
    QLabel* itemHint = nullptr;               // Label1
    QLabel* pointerPicture = nullptr;         // Image1
    QListWidget* dateList = nullptr;          // DataList3: the versions' dates
    QLabel* dateHint = nullptr;               // Label2
    QToolButton* helpButton = nullptr;        // Command4
    QToolButton* exportButton = nullptr;      // Command5: Excel　にデータを送る
    QPushButton* printButton = nullptr;       // Command2: 表示
    QPushButton* deleteButton = nullptr;      // Command3: 削除
    QPushButton* closeButton = nullptr;       // Command1: 閉じる

    void showSide();       // Option2_Click
    void showDates();      // DataList1_Click / DataList2_Click
    void printVersion();   // Command2_Click
    void exportVersion();  // Command5_Click
    void deleteVersion();  // Command3_Click
    void showHelp();

private:
    void setupUi(CatalogueMode mode);
    PaySide side() const;
    QListWidget* itemList() const;
    // The chosen item and date, after the refusal messages of a missing choice; for the
    // outputs also the notice "『name』を指定します。".
    std::optional<TableVersion> chosenVersion(bool announce);
    // The grade kinds: the version checked, then its print or export form.
    void openGradeTable(const TableVersion& version, bool exporting);
};

}  // namespace wage::tables
