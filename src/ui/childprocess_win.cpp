/*
 * Starts the process just as the caller set it up, adding no child-side step.
 */
#include <QProcess>

#include "ui/childprocess.h"

namespace velk::ui {

void startPrivately(QProcess&) {}

}  // namespace velk::ui
