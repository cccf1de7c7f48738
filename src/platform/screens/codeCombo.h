#pragma once
// A drop-down over a code master: it lists the masters' names and holds the Code of the record
// it is bound to. The bound code stays when the list changes; its name is shown while the list
// holds it, and nothing is shown when it does not (the code is still the record's).
#include "platform/codeList.h"

#include <QComboBox>
#include <QString>
#include <QVariant>

class CodeCombo : public QComboBox {
    Q_OBJECT
public:
    using Item = CodeItem;
    using List = CodeList;

    explicit CodeCombo(QWidget* parent = nullptr);

    // Replaces the list; the bound code stays and is shown when the new list holds it.
    void setList(const List& list);
    const List& list() const { return list_; }
    // The code of the record (empty or null: none); shown by its name when listed.
    void setCode(const QVariant& code);
    void clearCode() { setCode(QVariant()); }
    // The bound code: the record's code, or the one the user chose since.
    QString code() const { return code_; }
    // The code of the row shown; empty when nothing is shown (nothing chosen).
    QString chosenCode() const;

private:
    void showCode();

    List list_;
    QString code_;
    bool updating_ = false;
};
