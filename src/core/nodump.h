#pragma once
// Keeps the message out of core dumps: a crash or a signal must not leave the typed body (or a
// passphrase the client was handed) in a file.

namespace velk {

// Makes the running process non-dumpable and its core file limit zero. False when the system
// refused; the program runs on regardless.
bool forbidCoreDumps();

}  // namespace velk
