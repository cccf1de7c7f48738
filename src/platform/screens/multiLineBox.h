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
// Every box of several lines of the program is one of these: the build refuses Qt's own text
// boxes anywhere else (cmake/checkLayers.cmake).
#include <QPlainTextEdit>

class MultiLineBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
