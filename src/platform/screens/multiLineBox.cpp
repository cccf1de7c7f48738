#include "platform/screens/multiLineBox.h"

#include <QMimeData>

void MultiLineBox::insertFromMimeData(const QMimeData* source) {
    if (!source || source->formats().isEmpty()) return;
    QPlainTextEdit::insertFromMimeData(source);
}
