#pragma once
// The program: services, start-up, then the main window until the user leaves.
class QApplication;

namespace velk {

int runVelk(QApplication& app);

}  // namespace velk
