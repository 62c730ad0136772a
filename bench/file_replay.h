// A derivation file read into the engine and its protocol replayed
// headless, as `vtxcheck --check` does, for the replay benchmarks.
#pragma once

#include <string>
#include <string_view>

#include "engine/nec_logic.h"
#include "files/derivation_reader.h"
#include "files/engine_protocol.h"
#include "files/protocol_reader.h"
#include "files/replay_driver.h"

namespace vtx::bench {

// Yes to every question opening a file asks.
struct NoQuestions : OpenDecisions {
    bool readOtherLogic(std::string_view) override { return true; }
    bool startProtocol() override { return true; }
};

// Reads the file into the session and replays its protocol from switches
// off; the number of applications, or -1 when the replay stopped.
inline int replayFile(vtx::testing::NecLogic& nec, FileSystem& files, const std::string& file) {
    HostFile in = files.openForReading(file);
    NumberedLines lines(in);
    NoQuestions none;
    ReadDerivation(lines, nec.engine, none);
    nec.flags = WorkFlags{};
    nec.flags.replaying = true;
    nec.switches = Switches{};
    EngineReplayTarget target(nec);
    ProtocolReader reader(lines);
    ReplayOptions options;
    options.stopOnFailedApplication = true;
    ReplayDriver driver(reader, nec.engine, target, options);
    return driver.run() == ReplayStepResult::Ended ? driver.applications() : -1;
}

}  // namespace vtx::bench
