#pragma once
// Small parts the personnel forms share: their messages, captions and hints, the date shown in
// a box, and the three kana-form buttons of a captured reading.
#include "company/choiceRefusals.h"
#include "personnel/personnelSearch.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>

class CodeCombo;
class QGroupBox;
class QLabel;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace personnel {

// The widget, with the original control's name as its object name.
template <class Widget>
Widget* named(Widget* widget, const QString& objectName) {
    widget->setObjectName(objectName);
    return widget;
}

// A refused field: the message with the critical icon. Returns false (the field is not valid).
bool refuseField(const QString& text, const QString& title = QStringLiteral("入力エラー"));
// A list left without a choice refused (refuseField with choiceRefusalText): where the list has
// no row to choose from, the message says how to go on. Returns false.
bool refuseChoice(const CodeCombo* list, const company::ListedItem& item, const QString& title);
// A right-aligned caption and an orange value line, placed in twips.
QLabel* captionLabel(QWidget* parent, const QString& text, int left, int top, int width);
QLabel* orangeLabel(QWidget* parent, int left, int top, int width);
// A hint beside a box ("入力例： 2000/4/1"), in blue, placed in twips.
QLabel* hintLabel(QWidget* parent, const QString& text, int left, int top, int width, int height = 300);
// The list of employees of a search form: 社員Code and 氏名, 1875 twips wide each, one whole row
// current at a time; placed in twips.
QTableView* candidateGrid(QWidget* parent, QStandardItemModel* model, int left, int top, int width, int height);
// Shows the employees found, the first one current.
void showCandidates(QTableView* grid, QStandardItemModel* model, const QVector<Candidate>& rows);
// Enter on the control runs the handler instead of reaching the control.
void onEnter(QWidget* control, std::function<void()> handler);
// A stored date as a box shows it ("yyyy/m/d"); a value that is no date as it stands.
QString shownDate(const QVariant& stored);

// The kana form of the readings the name box captures (optMode(0) to optMode(2)); the caller
// places the buttons. 半角ｶﾀｶﾅ is checked at start; a click sets the shared reading mode
// (8, 4 or 36) and opening a form leaves the mode as it is.
struct ReadingFormButtons {
    QRadioButton* halfWidthKatakana = nullptr;
    QRadioButton* fullWidthKatakana = nullptr;
    QRadioButton* hiragana = nullptr;
    std::array<QRadioButton*, 3> all() const { return {halfWidthKatakana, fullWidthKatakana, hiragana}; }
};
ReadingFormButtons addReadingFormButtons(QGroupBox* frame);

// The grey of a switched-off control: RGB(192,192,192).
void paintSwitchedOff(QWidget* control, bool switchedOff);

}  // namespace personnel
