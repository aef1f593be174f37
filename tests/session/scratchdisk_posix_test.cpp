// No earlier message stays on the disk: a scratch file that a send replaces is overwritten
// before it goes, not just unlinked by a rename over it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/files.h"
#include "core/wipe.h"
#include "send/sendmsg.h"
#include "session/scratch.h"
#include "support/fakes.h"
#include "support/gateways.h"
#include "support/readytosend.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

const std::string kFirstBody = "First body: meet at the old mill at nine, bring the ledger";
const std::string kSecondBody = "Second body: nothing to say";

void send(MainModel& m, Services& s, const std::string& body) {
    m.msg_body = body;
    sendmsgClick(m, s);
}

TEST(ScratchReplace, TheOlderMessageIsOverwrittenBeforeItsNameIsTaken) {
    test::GatewayDomains gateways;
    test::TempDir prog, mix;
    test::Fakes f;
    MainModel m = test::readyToSend(prog.path(), mix.path());
    send(m, f.services, kFirstBody);

    // A descriptor opened now still reaches the first file's blocks after its name is gone.
    const int first = ::open(mix.file("tmsg.txt").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(first, 0);
    send(m, f.services, kSecondBody);

    struct stat st {};
    ASSERT_EQ(0, ::fstat(first, &st));
    std::string left(static_cast<std::size_t>(st.st_size), '\0');
    ASSERT_EQ(static_cast<ssize_t>(left.size()), ::pread(first, left.data(), left.size(), 0));
    ::close(first);
    EXPECT_EQ(0u, st.st_nlink) << "the first file is still there under some name";
    EXPECT_EQ(kFirstBody.size() + 2, left.size()) << "it was cut before it was overwritten";
    const char last = static_cast<char>(passTable(f.clock.now().secondsSinceMidnight)[6]);
    EXPECT_EQ(std::string(left.size(), last), left) << "its blocks hold more than the last pass";
    EXPECT_EQ(2u, f.launcher.launches.size());
    std::string now, error;
    ASSERT_TRUE(readFile(mix.file("tmsg.txt"), now, error)) << error;
    EXPECT_EQ(kSecondBody + "\r\n", now);
}

// Runs a shell command, true when it ended well.
bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A small ext4 file system in an image file, mounted for the life of the object where the
// test run may do so.
class Ext4Image {
  public:
    explicit Ext4Image(const std::string& folder)
        : image_(inFolder(folder, "disk.img")), mount_(inFolder(folder, "mnt")) {
        if (::geteuid() != 0 || !run("command -v mkfs.ext4")) return;
        fs::create_directory(mount_);
        mounted_ = run("truncate -s 16M '" + image_ + "'") &&
                   run("mkfs.ext4 -q -F '" + image_ + "'") &&
                   run("mount -o loop '" + image_ + "' '" + mount_ + "'");
    }
    ~Ext4Image() { unmount(); }
    Ext4Image(const Ext4Image&) = delete;
    Ext4Image& operator=(const Ext4Image&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& root() const { return mount_; }
    bool unmount() {
        if (mounted_ && run("umount '" + mount_ + "'")) mounted_ = false;
        return !mounted_;
    }
    // Every byte of the device, read once it is unmounted.
    std::string device() const {
        std::ifstream in(image_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::string image_, mount_;
    bool mounted_ = false;
};

TEST(ScratchReplace, NoBodyIsLeftOnTheDeviceAfterTwoSendsAndExit) {
    test::TempDir work, prog;
    Ext4Image disk(work.path());
    if (!disk.mounted()) GTEST_SKIP() << "needs root, mkfs.ext4 and a loop device";
    const std::string mix = inFolder(disk.root(), "mix");
    fs::create_directory(mix);
    // A file that stays shows that the search finds what the device holds.
    const std::string kept = "A note that stays where it is";
    std::ofstream(inFolder(mix, "note.txt")) << kept;

    test::GatewayDomains gateways;
    test::Fakes f;
    MainModel m = test::readyToSend(prog.path(), mix);
    send(m, f.services, kFirstBody);
    send(m, f.services, kSecondBody);
    exitProgram(m, f.services);
    ASSERT_TRUE(disk.unmount());

    const std::string device = disk.device();
    ASSERT_NE(std::string::npos, device.find(kept));
    EXPECT_EQ(std::string::npos, device.find(kFirstBody)) << "the first body is on the device";
    EXPECT_EQ(std::string::npos, device.find(kSecondBody)) << "the second body is on the device";
}

}  // namespace
}  // namespace velk
