#pragma once

#include "basic/SettingClientInterface.h"

#include <atomic>
#include <memory>

namespace mppi
{

class DspInterface;

// Maps the order in which the host sees the parameters (wrap) onto the
// plug-in's own (nat), identity by default, and keeps it in the settings file
// as "parameter_reorder_map": one "<nat>_<name>" string per host index. Only
// the leading number is read back. The two maps are always inverse
// permutations; loading repairs whatever it reads into one.
//
// Threads: init on the main thread before any other call; the maps are read
// from any thread (host, audio) while the main thread may load the settings:
// the arrays stay in place for the object's life and only their entries,
// each atomic, change.
class ParamReorder : public basic::SettingClientInterface
{
public:
	static const char KEY_NAME_0[];

	ParamReorder() = default;
	~ParamReorder() override = default;

	void init(DspInterface const& dsp);
	void reset();
	int get_nbr_param() const { return _nbr_param; }
	// Indices out of range come back unchanged.
	int map_wrap_2_nat(int host_index) const;
	int map_nat_2_wrap(int nat_index) const;

	int save_settings(basic::ConfKeyMulti& root) override;
	int load_settings(basic::ConfKeyMulti const& root) override;

private:
	typedef std::unique_ptr<std::atomic<int>[]> Map;

	static int get(Map const& map, int index) { return map[size_t(index)].load(std::memory_order_relaxed); }
	static void set(Map& map, int index, int val) { map[size_t(index)].store(val, std::memory_order_relaxed); }

	DspInterface const* _dsp_ptr = nullptr;
	int _nbr_param = 0;
	Map _nat_2_wrap;
	Map _wrap_2_nat;
};

}  // namespace mppi
