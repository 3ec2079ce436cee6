#pragma once

#include "mppi/editor/NumParamListener.h"

#include <vector>

namespace mppi
{

class TimeUnit;

// The LFO period knob of the older manager: prints the period, with its
// unit when asked, into the manager's period box, and gives the knob
// notches at the table's beat values while times are shown in beats. The
// table is the caller's (static) array, ascending; the knob keeps a pointer
// to the positions while the notches are set.
class LfoPerCtrlListener : public NumParamListener
{
public:
	LfoPerCtrlListener(const double table_ptr[], long len);
	~LfoPerCtrlListener() override = default;

	double change_num_val(double val, int priority) override;
	void change_time_unit(TimeUnit const& tu);

	void build_notch_list();
	// Logarithmic between the first and the last entry, clamped to 0..1.
	double beats_to_norm_pos(double beats) const;
	std::vector<double> const& use_notch_pos() const { return _pos_arr; }
	void activate_unit_display(bool flag) { _unit_display_flag = flag; }
	void activate_space_before_unit(bool flag) { _space_flag = flag; }

private:
	void stop_user_action();

	bool _unit_display_flag = false;
	bool _space_flag = true;
	int _unit = -1;
	double _tempo = -1.0;
	long _len;
	const double* _table_ptr;
	std::vector<double> _pos_arr;
};

}  // namespace mppi
