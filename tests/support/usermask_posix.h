#pragma once
// A file-creation mask for the life of one test, put back afterwards (POSIX only).
#include <sys/stat.h>

namespace velk::test {

class UsermaskOverride {
  public:
    explicit UsermaskOverride(mode_t mask) : old_(::umask(mask)) {}
    ~UsermaskOverride() { ::umask(old_); }
    UsermaskOverride(const UsermaskOverride&) = delete;
    UsermaskOverride& operator=(const UsermaskOverride&) = delete;

  private:
    mode_t old_;
};

}  // namespace velk::test
