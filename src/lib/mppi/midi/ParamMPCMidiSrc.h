#pragma once

#include "mppi/params/NormalizedParamInterface.h"

namespace mppi
{

// Hidden setting: the MIDI source that drives a parameter, -1 (none) to 20.
// Shown through the editor's source menu, so it prints nothing.
class ParamMPCMidiSrc : public virtual NormalizedParamInterface
{
public:
	ParamMPCMidiSrc() = default;
	~ParamMPCMidiSrc() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
