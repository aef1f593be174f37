/*
 * Runs the Qt event loop and returns its exit code.
 */
#include "ui/mainwindow.h"

#include <QApplication>

namespace velk {
int runVelk(QApplication& app) { return app.exec(); }
}  // namespace velk
