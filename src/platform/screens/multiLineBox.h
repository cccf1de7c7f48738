#pragma once
// The program's box of several lines of text (a comment): Qt's plain text box, into which a paste
// that brings nothing (no format at all) brings nothing and leaves the box as it was. On an X
// display the clipboard and the primary selection hold no format while no program owns them
// (nothing copied since the desktop session began, or the program that copied has ended); Qt's
// text box reads the first of their formats there and ends the program. A paste by the keys, from
// the box's menu, with the middle button, or by a drop all come here.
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
