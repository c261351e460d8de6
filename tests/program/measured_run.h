#pragma once

#include <string>
#include <vector>

#include "tests/program/program_folder.h"

namespace game_test {

// How a child run of the program ended, with what it cost. Processor time, not wall time: a
// machine busy with other work stretches the one, not the other.
struct MeasuredRun {
    int status = -1;  // -1: it did not exit, or was killed after a minute
    std::string err;
    double processorSeconds = 0.0;
    long peakKilobytes = 0;  // the most memory it held at once
};

struct RunSettings {
    bool ordinaryUser = false;  // run as a user whom permissions bind
    std::string display;        // the X display to run on; empty: none
};

// Runs the folder's copy of the program with `args` and measures it through its own resource
// usage; kills it when it has not ended within a minute.
MeasuredRun RunMeasured(const ProgramFolder& folder, const std::vector<std::string>& args,
                        const RunSettings& settings = {});

}  // namespace game_test
