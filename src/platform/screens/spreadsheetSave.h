#pragma once
// Saving a workbook where the user chooses, and opening it with the desktop's program.
#include "platform/spreadsheet.h"

#include <QString>
#include <functional>
#include <optional>

namespace spreadsheet {

// Asks where to save (the default name made safe, in the user's documents folder), writes
// the file and opens it with the desktop's program. A failure to write or open is told to
// the user (an opener that fails is told when it ends, while the form goes on). Returns the path written; empty when the user cancelled or the file could not be
// written.
QString saveAndOpen(const Workbook& book, const QString& defaultName);

// The save dialog: given the suggested path, returns the chosen one or nullopt when the user
// cancels. Tests replace it; nullptr restores the dialog (a QFileDialog through ui::showModal).
using SaveDialog = std::function<std::optional<QString>(const QString& suggestedPath)>;
void setSaveDialog(SaveDialog dialog);

}  // namespace spreadsheet
