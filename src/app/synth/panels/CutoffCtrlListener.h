#pragma once

#include "mppi/params/FreqUnit.h"
#include "mppi/editor/MainParamCtrlListener.h"

#include <vector>

// The listener of a filter cutoff knob: while frequencies are shown as note
// names the knob snaps to every whole MIDI note of the parameter's range,
// while they are shown in hertz it turns freely. The knob keeps a pointer to
// the notch list, so the listener must outlive the knob's use of it.
class CutoffCtrlListener : public virtual mppi::MainParamCtrlListener
{
public:
	CutoffCtrlListener() = default;
	~CutoffCtrlListener() override = default;

	double change_num_val(double val, int priority) override;

	// A unit equal to the current one changes nothing.
	void set_freq_unit(mppi::FreqUnit const& unit);
	mppi::FreqUnit const& get_freq_unit() const { return _freq_unit; }

	// One notch per whole note from the note of the lowest frequency rounded
	// up to that of the highest rounded down: 0 first, 1 last, the
	// parameter's position of each inner note between. Empty while the
	// listener has no parameter.
	void build_notch_list();
	void post_build() { build_notch_list(); }
	std::vector<double> const& use_notch_list() const { return _notch_list; }

	// The parameter's position of a frequency in hertz.
	double freq_to_norm_pos(double hz);

private:
	void apply_notches();
	void refresh_unit_text();

	mppi::FreqUnit _freq_unit;
	std::vector<double> _notch_list;
};
