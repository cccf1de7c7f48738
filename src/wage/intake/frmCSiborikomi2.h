#pragma once
// Employee search of the per-person wage decision (caption "検索条件").
#include "wage/intake/frmCSiborikomi.h"

class frmCSiborikomi2 : public frmCSiborikomi {
    Q_OBJECT
public:
    explicit frmCSiborikomi2(QWidget* parent = nullptr);

protected:
    void openNextScreen() override;
};
