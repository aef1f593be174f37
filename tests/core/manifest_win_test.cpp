// The application manifest that velk.exe carries, read back from this program, which carries
// the same one: without long-path awareness Windows cuts paths at 260 characters, and without
// per-monitor DPI awareness it draws the window blurred on a second monitor.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace velk {
namespace {

std::string ownManifest() {
    HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (!found) return {};
    HGLOBAL loaded = ::LoadResource(nullptr, found);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    return bytes ? std::string(static_cast<const char*>(bytes), ::SizeofResource(nullptr, found))
                 : std::string();
}

TEST(Manifest, DeclaresLongPathsAndPerMonitorDpiAwareness) {
    const std::string manifest = ownManifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest among the program's resources";
    EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">true</longPathAware>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">PerMonitorV2"),
              std::string::npos);
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
}

}  // namespace
}  // namespace velk
