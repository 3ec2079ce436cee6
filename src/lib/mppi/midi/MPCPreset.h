#pragma once

#include "mppi/midi/MPCPresetConf.h"
#include "mppi/midi/MPCPresetEntry.h"

#include <memory>

namespace mppi
{

class MPCMgrInterface;

// A set of MIDI parameter control connections, room for one per parameter.
class MPCPreset
{
public:
	explicit MPCPreset(int capacity);
	// A snapshot of the manager's connections.
	explicit MPCPreset(MPCMgrInterface const& mgr);
	MPCPreset(MPCPreset const& other);
	// The target's capacity must hold other's entries.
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
	void restore() { _count = 0; }

	int get_capacity() const { return _capacity; }
	int get_count() const { return _count; }
	MPCPresetEntry const& use_entry(int index) const { return _entry_arr[size_t(index)]; }

private:
	int _capacity;
	int _count = 0;
	std::unique_ptr<MPCPresetEntry[]> _entry_arr;
};

}  // namespace mppi
