#include "platform/menuButtons.h"

#include "platform/fields.h"
#include "platform/frame.h"

#include <QToolButton>
#include <QWidget>

using frame::twips;

namespace menus {

QToolButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                        const QColor& colour, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setGeometry(twips(left), twips(top), twips(width), twips(height));
    if (icon != QStyle::SP_CustomBase) {
        b->setIcon(parent->style()->standardIcon(icon));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    b->setAutoRaise(false);
    b->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid #888; border-radius: 4px; }"
                                    "QToolButton:hover { border: 1px solid #333; }"
                                    "QToolButton:pressed { background-color: %2; }"
                                    "QToolButton:disabled { color: #999; background-color: #eee; }")
                         .arg(colour.name(), colour.darker(115).name()));
    return b;
}

QToolButton* makeHelpButton(QWidget* parent, int left, int top, int width, int height) {
    QToolButton* b = makeButton(parent, QString(), left, top, width, height, kGrey, QStyle::SP_DialogHelpButton);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(32, 32));
    b->setToolTip(QStringLiteral("ヘルプ"));
    fields::Validator::noValidation(b);
    return b;
}

void setupMenuForm(QWidget* form, const QString& caption) {
    form->setWindowTitle(caption);
    form->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette p = form->palette();
    p.setColor(QPalette::Window, Qt::white);
    form->setPalette(p);
    form->setAutoFillBackground(true);
    frame::setMenuSize(form);
}

}  // namespace menus
