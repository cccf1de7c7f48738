/*
 * Keeps the bound code apart from the row shown: a new list or code ends in showCode, which
 * selects the matching row without touching the code.
 */
#include "platform/screens/codeCombo.h"

CodeCombo::CodeCombo(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (updating_) return;
        // The user chose a row (mouse, keys or wheel).
        code_ = index >= 0 && index < list_.size() ? list_[index].code : QString();
    });
}

void CodeCombo::setList(const List& list) {
    list_ = list;
    // Clearing and the first addItem move the current index, and the handler would then overwrite
    // code_ before showCode looks it up.
    updating_ = true;
    clear();
    for (const Item& item : list_) addItem(item.name);
    updating_ = false;
    showCode();
}

void CodeCombo::setCode(const QVariant& code) {
    code_ = code.isNull() ? QString() : code.toString();
    showCode();
}

void CodeCombo::showCode() {
    int index = -1;
    if (!code_.isEmpty()) {
        for (int i = 0; i < list_.size(); ++i) {
            if (list_[i].code == code_) {
                index = i;
                break;
            }
        }
    }
    updating_ = true;
    setCurrentIndex(index);
    updating_ = false;
}

// With "7" bound and only "1" and "2" listed, this is empty while code() still gives "7".
QString CodeCombo::chosenCode() const {
    const int index = currentIndex();
    return index >= 0 && index < list_.size() ? list_[index].code : QString();
}
