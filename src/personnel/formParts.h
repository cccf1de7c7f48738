#pragma once
// Small parts the transfer, family and qualification forms share: their messages and captions.
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace personnel {

// A refused field: the message with the critical icon. Returns true (the field is invalid).
bool inputError(const QString& text, const QString& title = QStringLiteral("入力エラー"));
// A right-aligned caption and an orange value line, placed in twips.
QLabel* captionLabel(QWidget* parent, const QString& text, int left, int top, int width);
QLabel* orangeLabel(QWidget* parent, int left, int top, int width);
// Enter on the control runs the handler instead of reaching the control.
void onEnter(QWidget* control, std::function<void()> handler);

}  // namespace personnel
