#pragma once
// Makes a read of this process fail part-way: once `bytes` bytes have been read since arming,
// the next read fails with `err`. The read call is taken over in readfault.cpp; disarmed it
// passes straight through.
#include <cstddef>

namespace velk::faults {

void failReadsAfter(std::size_t bytes, int err);
void passReads();

}  // namespace velk::faults
