// The main loop's side of the protocol: recording the user's commands and
// replaying a protocol step by step or continuously. The protocol itself
// (recording file, replay of its records) plugs in here; without it nothing
// is recorded and there is nothing to replay.
#pragma once

namespace vtx {

class ProtocolHooks {
public:
    virtual ~ProtocolHooks() = default;
    virtual void StartRecording() {}
    virtual void StopRecording() {}
    // Runs the next replay step; false when the replay is over.
    virtual bool ReplayStep() { return false; }
    virtual void StopReplay() {}
};

}  // namespace vtx
