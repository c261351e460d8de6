#pragma once

#include <chrono>
#include <string>
#include <vector>

// Wine for the tests of the Windows program: a prefix of the test program's own, made once (it
// takes seconds) before the first test and removed after the last.
namespace e2e {

// The prefix's folder; empty when it could not be made (a test's failure says so).
const std::string& WinePrefix();

// Runs a command of Wine's to its end (killed after `timeout`) and tells whether it ended with
// status 0. Its output goes nowhere: Wine's services, which it may start, would hold a pipe open.
bool RunWineCommand(const std::vector<std::string>& argv,
                    const std::vector<std::string>& environment, std::chrono::milliseconds timeout);

// Ends the prefix's server and every Windows process in it, and waits for them: Wine's desktop
// keeps the display it started on, so each test, on an X server of its own, starts it afresh.
void EndWineServer(const std::vector<std::string>& environment);

}  // namespace e2e
