#pragma once
#include <gtest/gtest.h>
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
