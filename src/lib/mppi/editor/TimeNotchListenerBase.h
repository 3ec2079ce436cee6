#pragma once

#include "mppi/params/TimeUnitUpdatableInterface.h"

#include <vector>

namespace mppi
{

// Gives a time knob notches at musical beat values while times are shown in
// beats, and turns it freely otherwise. LT is the control listener this
// decorates; NT places a beat value on the knob when the table starts at 0.
// The table is the caller's (static) array; the knob keeps a pointer to the
// positions while the notches are set, so the listener must outlive that.
template <class LT, class NT>
class TimeNotchListenerBase : public virtual LT, public virtual TimeUnitUpdatableInterface
{
public:
	TimeNotchListenerBase(const double table_ptr[], long len);
	~TimeNotchListenerBase() override = default;

	double beats_to_norm_pos(double beats) const;
	std::vector<double> const& use_notch_pos() const { return _pos_arr; }

protected:
	void do_change_time_unit(TimeUnit const& tu) override;

private:
	void stop_and_refresh();
	void rewrite_unit_box();

	int _unit = -1;
	double _tempo = -1.0;
	long _len;
	const double* _table_ptr;
	std::vector<double> _pos_arr;
};

}  // namespace mppi

#include "mppi/editor/TimeNotchListenerBase.hpp"
