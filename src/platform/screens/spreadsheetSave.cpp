/*
 * Gets a path from a replaceable save dialog, writes the workbook there and hands the file to the
 * desktop. Cancelling or a failed write ends with an empty string, while a failure to open still
 * returns the path, since the file exists by then.
 */
#include "platform/screens/spreadsheetSave.h"

#include "platform/desktop.h"
#include "platform/screens/frame.h"
#include "platform/screens/ui.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace spreadsheet {
namespace {

// Created on first use and empty until setSaveDialog fills it; while empty, saveAndOpen asks with
// the file dialog.
SaveDialog& saveDialog() {
    static SaveDialog d;
    return d;
}

std::optional<QString> askWithFileDialog(const QString& suggested) {
    QFileDialog dialog(frame::topForm(), QStringLiteral("保存先の指定"), suggested,
                       QStringLiteral("Excel ブック (*.xlsx)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.selectFile(suggested);
    if (ui::showModal(dialog) != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.front();
}

}  // namespace

void setSaveDialog(SaveDialog dialog) { saveDialog() = std::move(dialog); }

QString saveAndOpen(const Workbook& book, const QString& defaultName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location may be named without existing on disk, so the home folder stands in.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(safeFileName(defaultName));
    const std::optional<QString> chosen = saveDialog() ? saveDialog()(suggested) : askWithFileDialog(suggested);
    if (!chosen || chosen->trimmed().isEmpty()) return {};
    QString path = *chosen;
    // A replaced dialog may return a name without the suffix: "book" becomes "book.xlsx", while
    // "book.XLSX" stays as it is.
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");
    const bool done = ui::attempt([&] {
        ui::BusyCursor busy;
        book.save(path);
    });
    if (!done) return {};
    // The path is captured by value because the callback may run after this function has returned.
    desktop::openFile(path, [path] {
        ui::message(QStringLiteral("保存したファイルを開けませんでした。\n%1\n表計算ソフトから開いてください。")
                        .arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("ファイルを開く"), ui::Icon::Warning);
    });
    return path;
}

}  // namespace spreadsheet
