#pragma once
// Makes the Nth open for writing, write, fsync or rename of this process fail with a chosen errno.
// The calls are taken over in faultinjection.cpp, linked into the test program itself, so every
// caller meets them, the file layer and the wipe included; disarmed they pass straight through.
#include <string>
#include <vector>

namespace velk::faults {

enum class Call { Open, Write, Fsync, Rename };
inline constexpr Call kCalls[] = {Call::Open, Call::Write, Call::Fsync, Call::Rename};
const char* callName(Call call);

// From now on, count the calls of every kind and make the `n`th of `call` fail with `err`
// (n = 0 fails none, counting only).
void arm(Call call, int n, int err);
void disarm();
// Calls of `call` since the last arm.
int count(Call call);
// Whether the armed fault has been given out.
bool fired();
// What each file held as this process unlinked it while armed, in order.
const std::vector<std::string>& unlinkedBodies();

}  // namespace velk::faults
