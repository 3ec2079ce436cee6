#pragma once

#include "mppi/params/NormalizedParamInterface.h"

#include <string>
#include <vector>

namespace mppi
{

class MPCPresetConf;

// Hidden setting "Midi Preset": -1 for "Custom", then the configured presets
// by number. Typed text selects by name or by number.
class ParamMPCPresetNbr : public NormalizedParamInterface
{
public:
	explicit ParamMPCPresetNbr(MPCPresetConf const& conf);
	~ParamMPCPresetNbr() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

	int get_max_preset_nbr() const { return _max_preset_nbr; }

private:
	void do_print_val(char* buf, long len, double val) const override;
	// The first name, in list order, found in the text ignoring case; else a
	// number clamped to the configured presets (a number never gives Custom).
	double do_scan_val(const char* txt, bool& ok) const override;

	std::vector<std::string> _name_list;
	int _max_preset_nbr;
	int _nbr_names;
};

}  // namespace mppi
