// The registry look-up on Windows: the key is opened for reading only, the value read into a
// buffer of its own size limit, and the bytes handed to the shared conversion.
#include <windows.h>

#include "core/codepage.h"
#include "core/registry.h"

namespace velk {
namespace {

HKEY rootKey(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::ClassesRoot:
            return HKEY_CLASSES_ROOT;
        case RegistryRoot::CurrentUser:
            return HKEY_CURRENT_USER;
        case RegistryRoot::LocalMachine:
            return HKEY_LOCAL_MACHINE;
        case RegistryRoot::Users:
            return HKEY_USERS;
    }
    return HKEY_LOCAL_MACHINE;
}

class Key {
  public:
    Key() = default;
    ~Key() {
        if (key_) ::RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

}  // namespace

bool GetKeyValue(RegistryRoot KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                 std::string& KeyVal) {
    const std::string previous = KeyVal;
    KeyVal.clear();
    // The A calls take ANSI text; names that the code page cannot hold are not there.
    std::string keyName, valueName, ignored;
    if (!toCodePage(KeyName, CodePage::Ansi, keyName, ignored) ||
        !toCodePage(SubKeyRef, CodePage::Ansi, valueName, ignored))
        return false;
    Key key;
    if (::RegOpenKeyExA(rootKey(KeyRoot), keyName.c_str(), 0, KEY_READ, key.out()) != ERROR_SUCCESS)
        return false;
    char buffer[kKeyValBufferSize];
    DWORD type = 0;
    DWORD length = sizeof buffer;
    if (::RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(buffer), &length) != ERROR_SUCCESS)
        return false;
    const std::string text = keyValText(type, std::string(buffer, length), previous);
    KeyVal = type == kRegString ? fromCodePage(text, CodePage::Ansi) : text;
    return true;
}

}  // namespace velk
