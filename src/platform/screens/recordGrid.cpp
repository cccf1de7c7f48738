/*
 * Shows a list in a read-only table and keeps its selected row in step with the position of a
 * second record set, matching the two by row number alone. A click moves the primary, and the
 * primary's move signal then selects the row. When the primary is reset, the list is queried
 * again, and the list's own reset lays out the columns anew.
 */
#include "platform/screens/recordGrid.h"

#include "platform/db.h"
#include "platform/screens/frame.h"
#include "platform/recordset.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

void bindRecordGrid(QTableView* grid, Recordset* list, Recordset* primary,
                    const QVector<std::pair<QString, int>>& visibleColumns) {
    // The model goes with the list (a member of the form, gone before the form's widgets).
    auto* model = new RecordsetModel(list, list);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(frame::twips(300));

    // Holds its own copy of visibleColumns, because the connection below runs it long after the
    // caller's vector may be gone.
    auto layoutColumns = [grid, list, visibleColumns] {
        for (int c = 0; c < list->columns().size(); ++c) {
            const QString name = list->columns()[c];
            // -1 marks a column that is not in visibleColumns; a listed width of 0 still counts as
            // shown.
            int width = -1;
            for (const auto& [column, twips] : visibleColumns)
                if (column == name) width = twips;
            grid->setColumnHidden(c, width < 0);
            if (width >= 0) grid->setColumnWidth(c, frame::twips(width));
        }
    };
    auto follow = [grid, list, primary] {
        // Positions count from 1 and grid rows from 0: position 3 selects row 2, and position 0
        // gives -1, which clears the selection.
        const int row = primary->absolutePosition() - 1;
        if (row >= 0 && row < list->recordCount()) grid->selectRow(row);
        else grid->clearSelection();
    };
    layoutColumns();
    follow();
    QObject::connect(list, &Recordset::rowsReset, grid, layoutColumns);
    QObject::connect(primary, &Recordset::moveComplete, grid, follow);
    QObject::connect(primary, &Recordset::rowsReset, grid, [list, primary] {
        // A list that is the primary has just been reset itself, so it is not queried again from
        // its own signal.
        if (list == primary || !list->isOpen()) return;
        ui::attempt([&] { list->requery(); });
    });
    QObject::connect(grid, &QTableView::clicked, grid, [primary](const QModelIndex& index) {
        if (index.isValid() && index.row() < primary->recordCount()) primary->moveTo(index.row());
    });
}
