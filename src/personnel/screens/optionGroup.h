#pragma once
// Three option buttons that stand for the codes "1", "2" and "3" of one column (性別, 扶養,
// 業務必要性, ...). They are not bound: the form sets them from the current row and reads the
// chosen code when it stores.
#include <QString>
#include <QVariant>

class QButtonGroup;
class QRadioButton;

namespace personnel {

// The button index (0, 1, 2) of a stored code compared as a number; -1 for an empty value or
// any other number.
int optionIndex(const QVariant& code);

class OptionGroup {
public:
    OptionGroup() = default;
    // The group is owned by the first button's parent.
    OptionGroup(QRadioButton* option1, QRadioButton* option2, QRadioButton* option3);

    // Selects the button of the code; an empty or out-of-range code selects none.
    void setCode(const QVariant& code);
    // "1", "2" or "3"; empty while no button is selected.
    QString code() const;
    void setEnabled(bool enabled);
    // The button of the code 1, 2 or 3.
    QRadioButton* buttonOfCode(int code) const;

private:
    QButtonGroup* group_ = nullptr;
};

}  // namespace personnel
