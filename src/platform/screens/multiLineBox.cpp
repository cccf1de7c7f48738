#include "platform/screens/multiLineBox.h"

#include "platform/screens/fields.h"
#include "platform/text.h"

#include <QInputMethodEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>

QString MultiLineBox::fittingBeside(const QString& incoming, qsizetype kept) const {
    if (maxLength_ <= 0) return incoming;
    return text::leftWhole(incoming, int(std::max<qsizetype>(maxLength_ - kept, 0)));
}

QString MultiLineBox::fitting(const QString& incoming, int replaced) const {
    return fittingBeside(incoming, toPlainText().size() - textCursor().selectedText().size() - replaced);
}

namespace {

// A box of plain text takes the plain text of what is pasted or dropped (no HTML, no image).
QString plainTextOf(const QMimeData* source) {
    return source && !source->formats().isEmpty() ? source->text() : QString();
}

}  // namespace

void MultiLineBox::insertFromMimeData(const QMimeData* source) {
    // At the cursor (for a drop, the point of the drop).
    const QString text = fitting(plainTextOf(source));
    if (text.isEmpty()) return;
    insertPlainText(text);
    // Brought into view once the text is laid out: after the drop's edit has ended.
    QTimer::singleShot(0, this, [this] { ensureCursorVisible(); });
}

bool MultiLineBox::keysType(const QString& text) const {
    for (const QChar c : text) {
        const bool lineBreak = c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
        if ((lineBreak && !keysBreakLines_) || (c == u'\t' && tabChangesFocus())) return false;
    }
    return true;
}

Qt::DropAction MultiLineBox::dropAnswer(const QDropEvent* e) const {
    if (e->source() == this || e->source() == viewport()) return e->proposedAction();
    const QString incoming = plainTextOf(e->mimeData());
    const QString fits = fittingBeside(incoming, toPlainText().size());
    return fields::dropAnswer(e, keysType(fits) ? fits.size() : 0, incoming.size());
}

template <class Handle>
void MultiLineBox::answerDrag(QDropEvent* e, Handle handle) {
    // A box the form has disabled or made read-only since the drag came in takes nothing of it.
    const Qt::DropAction answer = !isEnabled() || isReadOnly() ? Qt::IgnoreAction : dropAnswer(e);
    if (answer == Qt::IgnoreAction) {
        QDragLeaveEvent leave;  // the box shows no point of a drop
        QPlainTextEdit::dragLeaveEvent(&leave);
        return e->ignore();
    }
    handle();
    if (e->isAccepted()) e->setDropAction(answer);
}

void MultiLineBox::dragEnterEvent(QDragEnterEvent* e) {
    answerDrag(e, [&] { QPlainTextEdit::dragEnterEvent(e); });
}
void MultiLineBox::dragMoveEvent(QDragMoveEvent* e) {
    answerDrag(e, [&] { QPlainTextEdit::dragMoveEvent(e); });
}
void MultiLineBox::dropEvent(QDropEvent* e) {
    answerDrag(e, [&] { QPlainTextEdit::dropEvent(e); });
}

namespace {

// Whether Qt's text box inserts the key's text: as its input control judges a key, a printable
// character, a pair of surrogates, a private or formatting character, or a tab; not a key with Ctrl
// (or Ctrl and Shift) alone, which is a command.
bool typesText(const QKeyEvent* e) {
    const QString text = e->text();
    if (text.isEmpty()) return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format) return true;
    const auto modifiers = e->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) || c == u'\t';
}

// Whether Qt's text box starts a new line for the key (Enter, or Shift+Enter).
bool breaksTheLine(const QKeyEvent* e) {
    return e->matches(QKeySequence::InsertParagraphSeparator) || e->matches(QKeySequence::InsertLineSeparator);
}

}  // namespace

bool MultiLineBox::event(QEvent* e) {
    // The box's own redo, before any shortcut of the window.
    if (e->type() == QEvent::ShortcutOverride && !isReadOnly() && fields::isRedoKey(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QPlainTextEdit::event(e);
}

void MultiLineBox::keyPressEvent(QKeyEvent* e) {
    if (!isReadOnly() && fields::isRedoKey(e)) {
        redo();
        return e->accept();
    }
    const bool lineBreak = breaksTheLine(e);
    if (maxLength_ <= 0 || isReadOnly() || !(lineBreak || typesText(e))) return QPlainTextEdit::keyPressEvent(e);
    const QString typed = lineBreak ? QStringLiteral("\n") : e->text();
    const QString fits = fitting(typed);
    if (fits.isEmpty()) return e->accept();  // the box is full: the key is taken, nothing comes in
    if (fits.size() == typed.size()) return QPlainTextEdit::keyPressEvent(e);
    QKeyEvent cut(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(), e->nativeModifiers(),
                  fits, e->isAutoRepeat(), ushort(e->count()));
    QPlainTextEdit::keyPressEvent(&cut);
    e->setAccepted(cut.isAccepted());
}

void MultiLineBox::inputMethodEvent(QInputMethodEvent* e) {
    // What is being composed is not the text yet: only the commit is cut.
    const QString committed = e->commitString();
    const QString fits = committed.isEmpty() || isReadOnly() ? committed : fitting(committed, e->replacementLength());
    if (fits.size() == committed.size()) return QPlainTextEdit::inputMethodEvent(e);
    QInputMethodEvent cut(e->preeditString(), e->attributes());
    cut.setCommitString(fits, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
    e->setAccepted(cut.isAccepted());
}
