#include "platform/screens/multiLineBox.h"

#include <QMimeData>
#include <QTimer>

void MultiLineBox::insertFromMimeData(const QMimeData* source) {
    // A box of plain text takes the plain text (no HTML, no image), at the cursor (for a drop, the
    // point of the drop).
    const QString text = source && !source->formats().isEmpty() ? source->text() : QString();
    if (text.isEmpty()) return;
    insertPlainText(text);
    // Brought into view once the text is laid out: after the drop's edit has ended.
    QTimer::singleShot(0, this, [this] { ensureCursorVisible(); });
}
