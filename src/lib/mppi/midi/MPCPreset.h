#pragma once

#include "mppi/midi/MPCPresetConf.h"
#include "mppi/midi/MPCPresetEntry.h"

#include <cstddef>
#include <vector>

namespace mppi
{

class MPCMgrInterface;

// A set of MIDI parameter control connections, at most one per parameter
// (the capacity). Only the connections are stored: a plug-in has over a
// thousand parameters and a preset connects a handful.
class MPCPreset
{
public:
	explicit MPCPreset(int capacity);
	// A snapshot of the manager's connections.
	explicit MPCPreset(MPCMgrInterface const& mgr);
	MPCPreset(MPCPreset const& other);
	// Entries beyond the target's capacity are dropped.
	MPCPreset& operator=(MPCPreset const& other);
	virtual ~MPCPreset() = default;

	// Entries up to the terminator, at most the capacity.
	void init(MPCPresetConf::ConfData conf);
	// The connected parameters in ascending order.
	void init(MPCMgrInterface const& mgr);
	// Disconnects everything, then makes the preset's connections.
	void apply(MPCMgrInterface& mgr) const;
	// Sensitivities within 1e-6 count as equal.
	bool operator==(MPCPreset const& other) const;
	void restore() { _count = 0; _entry_arr.clear(); }

	int get_capacity() const { return _capacity; }
	int get_count() const { return _count; }
	MPCPresetEntry const& use_entry(int index) const { return _entry_arr[size_t(index)]; }

private:
	int _capacity;
	int _count = 0;
	std::vector<MPCPresetEntry> _entry_arr;
};

}  // namespace mppi
