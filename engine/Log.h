// Log: the engine's one diagnostic channel. Lines go to stderr unless a sink
// captures them (tests, the headless driver). Every lookup that cannot find a
// frame or a file reports it through logMissingResource, so a run can be checked
// for missing resources by counting instead of by reading the log.
// Thread-safe: the HTTP worker and the host's threads log too.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// printf-style; a newline is added. Lines longer than the buffer are kept whole.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Replaces stderr as the destination of every line (without the newline);
// an empty function restores stderr. Lines are handed over one at a time under
// the log's lock, so the sink needs no lock of its own but must not log itself.
void setLogSink(std::function<void(const std::string&)> sink);

// Text from outside (a server's answer, a file) made fit for one log line: at
// most `limit` bytes of it, never half a UTF-8 character; a newline, carriage
// return and tab as \n, \r, \t, a backslash as \\, the other control
// characters (C0, DEL, C1) and every byte that is not UTF-8 as \xNN; when cut,
// " ... (N bytes)" with the whole length follows. Such a text can neither
// forge a line nor drive the terminal, and a large one costs a bounded line.
std::string loggable(const std::string& text, std::size_t limit = 256);

// Logs "missing resource: <what> <name>" and counts it.
void logMissingResource(const char* what, const std::string& name);
int missingResourceCount();
void resetMissingResourceCount();

}  // namespace engine
