// The parts of the file layer that std::filesystem covers alike on every system.
#include <filesystem>
#include <system_error>

#include "core/files.h"

namespace fs = std::filesystem;

namespace velk {
namespace {

// Text inside Velk is UTF-8, whatever the system's own code page.
fs::path fromUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

std::string tooLargeText(std::int64_t limit) {
    return "It is larger than " + std::to_string(limit >> 20) + " MiB.";
}

bool removeUnlessOwnFile(const std::string& name, std::string& error) {
    if (holdsNul(name)) return refuseNulPath(error);
    const fs::path path = fromUtf8(name);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) return true;  // nothing there, or nothing we can look at
    if (fs::is_regular_file(status)) {
        const Entry entry = inspectEntry(name);
        if (entry.links == 1 && entry.own) return true;
    }
    if (fs::is_directory(status)) {
        error = std::make_error_code(std::errc::is_a_directory).message();
        return false;
    }
    // A link goes itself, never what it leads to.
    if (fs::remove(path, ec) && !ec) return true;
    error = ec ? ec.message() : "it is still there";
    return false;
}

bool removeFile(const std::string& name, std::string& error) {
    if (holdsNul(name)) return refuseNulPath(error);
    const fs::path path = fromUtf8(name);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) return true;
    if (fs::is_directory(status)) {
        error = std::make_error_code(std::errc::is_a_directory).message();
        return false;
    }
    if (fs::remove(path, ec) && !ec) return true;
    error = ec ? ec.message() : "it is still there";
    return false;
}

bool renameEntry(const std::string& from, const std::string& to, std::string& error) {
    if (holdsNul(from) || holdsNul(to)) return refuseNulPath(error);
    std::error_code ec;
    fs::rename(fromUtf8(from), fromUtf8(to), ec);
    if (!ec) return true;
    error = ec.message();
    return false;
}

}  // namespace velk
