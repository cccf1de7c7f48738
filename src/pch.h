#pragma once
// Precompiled headers of the core library: the Qt headers almost every file includes.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
