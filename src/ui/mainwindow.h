#pragma once
class QApplication;
namespace velk {
int runVelk(QApplication& app);
}
