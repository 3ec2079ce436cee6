#pragma once

#include "mppi/params/NormalizedParamInterface.h"

#include <string>
#include <vector>

namespace mppi
{

class VarnAlgoMgrMultiInterface;

// Hidden setting: the Varnix algorithm, 0 .. modes - 1, shown by the mode's name.
class ParamMKbdMode : public NormalizedParamInterface
{
public:
	// Takes the number and names of the modes from the manager.
	explicit ParamMKbdMode(VarnAlgoMgrMultiInterface const& mgr);
	~ParamMKbdMode() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	int get_range_type() const override { return RangeType_STEPPED; }
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

	int get_nbr_modes() const { return int(_name_list.size()); }

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	int get_max() const { return get_nbr_modes() - 1; }

	std::vector<std::string> _name_list;
};

}  // namespace mppi
