/*
 * Ties three radio buttons to the codes 1 to 3 of a column. Button ids run from 0 to 2, one below
 * the code, and setCode, code and buttonOfCode convert between the two. A default-constructed
 * group has no button group behind it, so one built from three buttons must be assigned before
 * these methods are called.
 */
#include "personnel/screens/optionGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace personnel {

int optionIndex(const QVariant& code) {
    if (code.isNull()) return -1;
    bool ok = false;
    // Compared as a number, so "2", " 2 " and 2.0 all give index 1, while 2.5 or 4 gives -1.
    const double v = code.toString().trimmed().toDouble(&ok);
    if (!ok) return -1;
    for (int i = 0; i < 3; ++i)
        if (v == i + 1) return i;
    return -1;
}

OptionGroup::OptionGroup(QRadioButton* option1, QRadioButton* option2, QRadioButton* option3)
    : group_(new QButtonGroup(option1->parent())) {
    group_->addButton(option1, 0);
    group_->addButton(option2, 1);
    group_->addButton(option3, 2);
}

void OptionGroup::setCode(const QVariant& code) {
    const int index = optionIndex(code);
    if (index >= 0) {
        group_->button(index)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; none may be shown only outside exclusivity.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
    group_->setExclusive(true);
}

QString OptionGroup::code() const {
    const int id = group_->checkedId();
    return id < 0 ? QString() : QString::number(id + 1);
}

void OptionGroup::setEnabled(bool enabled) {
    for (QAbstractButton* b : group_->buttons()) b->setEnabled(enabled);
}

QRadioButton* OptionGroup::buttonOfCode(int code) const { return static_cast<QRadioButton*>(group_->button(code - 1)); }

}  // namespace personnel
