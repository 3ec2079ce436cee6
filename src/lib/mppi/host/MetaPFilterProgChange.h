#pragma once

#include "mppi/midi/MidiReceiverSyncInterface.h"

namespace mppi
{

class MetaPLoaderReqInterface;

// Turns every program change, on any channel, into a meta-patch request and
// lets the event go on to the later receivers.
class MetaPFilterProgChange : public MidiReceiverSyncInterface
{
public:
	MetaPFilterProgChange() = default;
	~MetaPFilterProgChange() override = default;

	// Not owned.
	void set_requester(MetaPLoaderReqInterface& req) { _req_ptr = &req; }

protected:
	// program: bank * 128 + program. Answers 1.
	int do_send_midi_program_change(int chn, long program) override;

private:
	MetaPLoaderReqInterface* _req_ptr = nullptr;
};

}  // namespace mppi
