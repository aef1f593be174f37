#include "client/launcher.h"

namespace velk {
namespace {

// Placeholder: refuses every launch until the real one is written.
class NoLauncher : public Launcher {
public:
    LaunchResult launch(const std::string&, const std::string&, WindowStyle) override {
        return {false, "Launching programs is not available yet."};
    }
};

}  // namespace

std::unique_ptr<Launcher> makeSystemLauncher() { return std::make_unique<NoLauncher>(); }

}  // namespace velk
