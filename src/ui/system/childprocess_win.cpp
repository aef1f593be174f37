#include <QProcess>

#include "ui/system/childprocess.h"

namespace velk::ui {

void startPrivately(QProcess&) {}

}  // namespace velk::ui
