// Widget tests need a QApplication for their whole run; without a display they draw offscreen.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/form/accessiblenames.h"
#include "ui/form/fonts.h"

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform warns on every window it shows; nothing there is worth reading.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    if (standardHandler) standardHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    velk::ui::installFontSubstitutes();
    velk::ui::installListBoxNames();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
