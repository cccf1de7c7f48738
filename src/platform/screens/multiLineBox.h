#pragma once
// The program's box of several lines of text (a comment): Qt's plain text box, into which a paste
// or a drop brings the plain text it holds, and nothing when it holds none. Qt's own handling
// ended the program twice: on an X display the clipboard and the primary selection hold no format
// while no program owns them (nothing copied since the desktop session began, or the program that
// copied has ended), and Qt's text box read the first of their formats; and a drop is inserted
// within an edit of its own, whose layout Qt's text box read before the edit ended, so that a long
// text dropped on a long text read lines no longer there. A paste by the keys, from the box's
// menu, with the middle button, or by a drop all come here.
//
// A box may take at most so many characters, as a one-line box with a maximum length does: what
// the user brings in (a key, a paste, a drop, the input method's commit) is cut to what fits,
// from its end, and inserted at the cursor as one edit that Ctrl+Z takes back; the text already
// there is never cut. A drag from elsewhere that the box takes only in part is taken copied, and
// one of which nothing fits is refused (fields::dropAnswer), so that a source that offers a move
// keeps what the box does not get; so is one that brings a line break or a tab the box's keys do
// not type (setKeysBreakLines), and a box that is disabled or read-only as a drag's move or its
// drop reaches it refuses it. Ctrl+Y and Ctrl+Shift+Z redo, as in the boxes of numbers and
// dates (Qt's key scheme on X11 names Ctrl+Shift+Z only).
//
// Every box of several lines of the program is one of these: the build refuses Qt's own text
// boxes anywhere else (cmake/checkLayers.cmake).
#include <QPlainTextEdit>

class MultiLineBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

    // The most UTF-16 units the user can bring the text to; 0 (the default) for no limit. The
    // program's own setPlainText is not limited: a stored text is shown as it is.
    void setMaxLength(int units) { maxLength_ = units; }
    // Whether the user's keys break a line in the box (the default). A form whose Enter moves on
    // from the box says no: a drop that brings a line break is then refused whole, as a one-line
    // box refuses a drop of a character its keys do not type, and so is one that brings a tab
    // where Tab moves on (tabChangesFocus). A paste is taken as it comes, and left to the form.
    void setKeysBreakLines(bool breakLines) { keysBreakLines_ = breakLines; }

protected:
    bool event(QEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // What of the incoming text fits beside `kept` units of the box's text: its first units, each
    // character whole.
    QString fittingBeside(const QString& incoming, qsizetype kept) const;
    // What of the incoming text fits, put in place of the selection and of `replaced` units more.
    QString fitting(const QString& incoming, int replaced = 0) const;
    // The action the box answers a drag with (fields::dropAnswer): a drop from elsewhere goes in at
    // its point, the text and its selection kept; the box's own text moved within it is taken.
    Qt::DropAction dropAnswer(const QDropEvent* e) const;
    // Answers a drag over the box: refused, or handled by Qt's box (`handle`) and answered as the
    // box takes it.
    template <class Handle>
    void answerDrag(QDropEvent* e, Handle handle);

    // Whether the keys would type every character of the text: no line break or tab they do not.
    bool keysType(const QString& text) const;

    int maxLength_ = 0;
    bool keysBreakLines_ = true;
};
