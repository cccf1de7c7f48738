#pragma once
// Employee search of the previous-wage entry (caption "社員検索条件").
#include "wage/intake/frmCSiborikomi.h"

class frmCSiborikomi1 : public frmCSiborikomi {
    Q_OBJECT
public:
    explicit frmCSiborikomi1(QWidget* parent = nullptr);

protected:
    void openNextScreen() override;
};
