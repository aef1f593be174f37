// The configuration dialog's folder list over names that only POSIX systems have: bytes that
// are not UTF-8, which Qt's own file names cannot hold.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <string>

#include "core/files.h"
#include "core/platform.h"
#include "core/settings.h"
#include "support/fakes.h"
#include "ui/windows/configdialog.h"

namespace velk::ui {
namespace {

using velk::test::msg;

QModelIndex rowNamed(const QAbstractItemModel& list, const QModelIndex& parent,
                     const QString& name) {
    for (int r = 0; r < list.rowCount(parent); ++r)
        if (list.index(r, 0, parent).data().toString() == name) return list.index(r, 0, parent);
    return {};
}

// A folder named "café" in Latin-1 is listed and shown readably, and picking it stores the
// bytes of its name, which reach velk.ini as they are; opened on it, the list starts there.
TEST(ConfigDialogFolders, AFolderNamedInLatin1IsListedPickedAndStoredByItsBytes) {
    velk::test::TempDir prog, mix;
    velk::test::Fakes fakes;
    MainModel main;
    main.progdir = prog.path() + "/";
    main.curdir = mix.path();
    const std::string latin1 = inFolder(mix.path(), "caf\xe9");
    ASSERT_EQ(0, ::mkdir(latin1.c_str(), 0700));
    std::string error;
    ASSERT_TRUE(writePrivateFile(inFolder(latin1, kClientExe), "client", error)) << error;
    std::filesystem::create_directory(mix.file("plain"));
    const QString shown = QStringLiteral("caf\u00e9");

    ConfigDialog dialog(main, fakes.services);
    dialog.show();
    auto* mixdir = dialog.findChild<QTreeView*>(QStringLiteral("mixdir"));
    const QModelIndex here = mixdir->currentIndex();
    const QAbstractItemModel& list = *mixdir->model();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rowNamed(list, here, QStringLiteral("plain")).isValid(); }, 30000));
    const QModelIndex cafe = rowNamed(list, here, shown);
    ASSERT_TRUE(cafe.isValid());
    mixdir->setCurrentIndex(cafe);
    EXPECT_EQ(dialog.config().record.mmdir, latin1);

    fakes.prompter.expect(msg(kUpdateText, kUpdateTitle));
    dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    std::string text;
    ASSERT_TRUE(readFile(prog.file("velk.ini"), text, error)) << error;
    EXPECT_EQ(settingsFolderLine(text), latin1);

    main.curdir = latin1;
    ConfigDialog again(main, fakes.services);
    again.show();
    EXPECT_EQ(again.findChild<QTreeView*>(QStringLiteral("mixdir"))->currentIndex().data(), shown);
}

}  // namespace
}  // namespace velk::ui
