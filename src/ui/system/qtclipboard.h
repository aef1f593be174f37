#pragma once
// The system clipboard's text.
#include "core/services.h"

namespace velk::ui {

class QtClipboard : public Clipboard {
  public:
    std::string text() override;
};

}  // namespace velk::ui
