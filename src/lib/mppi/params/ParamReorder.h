#pragma once

#include "basic/SettingClientInterface.h"

#include <vector>

namespace mppi
{

class DspInterface;

// Maps the order in which the host sees the parameters (wrap) onto the
// plug-in's own (nat), identity by default, and keeps it in the settings file
// as "parameter_reorder_map": one "<nat>_<name>" string per host index. Only
// the leading number is read back. The two maps are always inverse
// permutations; loading repairs whatever it reads into one.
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
	DspInterface const* _dsp_ptr = nullptr;
	int _nbr_param = 0;
	std::vector<int> _nat_2_wrap;
	std::vector<int> _wrap_2_nat;
};

}  // namespace mppi
