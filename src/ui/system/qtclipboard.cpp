/*
 * Reads the system clipboard through Qt as plain UTF-8 text.
 */
#include "ui/system/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velk::ui {

std::string QtClipboard::text() { return QGuiApplication::clipboard()->text().toStdString(); }

}  // namespace velk::ui
