#pragma once

#include "mppi/midi/MidiAutoBindListener.h"

#include <vector>

namespace mppi
{

class HostGuiInterface;
class MetaControlList;
class MidiMgr;
class NormalizedParamInterface;

// The editor side of MIDI learn: remembers the parameter last touched in
// the editor (the candidate) and whether auto-bind is on, and arms or
// disarms the MIDI manager accordingly. The MIDI manager's own candidate and
// latest binding are what the MIDI thread sees; they are atomics there.
// Main thread only.
//
// The listeners stay on their controls until the manager is destroyed or
// initialised again: the controls must outlive it.
class MidiAutoBindMgr
{
public:
	MidiAutoBindMgr() = default;
	virtual ~MidiAutoBindMgr();
	MidiAutoBindMgr(MidiAutoBindMgr const&) = delete;
	MidiAutoBindMgr& operator=(MidiAutoBindMgr const&) = delete;

	// One watcher per entry of the list, after the entry's main listener.
	// Always 0.
	int init(MetaControlList& list, HostGuiInterface& host);

	void activate_autobind(bool on);
	void select_param(int index);
	bool is_autobind_activated();
	int get_autobind_candidate_index() const { return _candidate; }
	// Null when the candidate is none or outside the listeners.
	NormalizedParamInterface* get_autobind_candidate_ref() const;
	void update_autobind();
	// Takes note of a binding the MIDI thread made while armed: in the
	// one-binding mode, auto-bind is off afterwards.
	void check_already_done();

	bool is_initialised() const { return _init_flag; }
	int get_nbr_listeners() const { return int(_listener_arr.size()); }

private:
	MidiMgr* use_midi_mgr() const;
	void detach_listeners();

	std::vector<MidiAutoBindListener> _listener_arr;
	HostGuiInterface* _host_ptr = nullptr;
	int _candidate = -1;
	bool _init_flag = false;
	bool _active_flag = false;
};

}  // namespace mppi
