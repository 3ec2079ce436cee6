/*
 * Switches a cutoff knob between free turning and snapping to whole notes. build_notch_list
 * computes the positions from the parameter's range and keeps them whatever the unit, then
 * apply_notches gives them to the knob or takes them away to suit the current unit. It needs a
 * parameter index, so it has to run after the listener is bound; set_freq_unit reuses the stored
 * list.
 */
#include "synth/panels/CutoffCtrlListener.h"

#include "mppi/editor/MainParamMgrBase.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/PotInterface.h"
#include "pengui/TextBox.h"

#include <cmath>

namespace
{

constexpr long TXT_LEN = 128;

}  // namespace

double CutoffCtrlListener::change_num_val(double val, int priority)
{
	return mppi::MainParamCtrlListener::change_num_val(val, priority);
}

void CutoffCtrlListener::set_freq_unit(mppi::FreqUnit const& unit)
{
	if (unit.get_unit() == _freq_unit.get_unit())
	{
		return;
	}
	_freq_unit = unit;
	apply_notches();
	refresh_unit_text();
}

void CutoffCtrlListener::build_notch_list()
{
	_notch_list.clear();
	if (get_param_index() < 0)
	{
		return;
	}
	mppi::NormalizedParamInterface const& param = use_param();
	double const note_lo = mppi::FreqUnit::convert_hertz_to_note(param.denormalize_val(0.0f));
	double const note_hi = mppi::FreqUnit::convert_hertz_to_note(param.denormalize_val(1.0f));
	// With 440 Hz at note 69, a range of 20 Hz to 20 kHz spans about notes 15.5 to 135.1, which
	// gives first 16, last 135 and 120 notches.
	int const first = int(std::ceil(note_lo));
	int const last = int(std::floor(note_hi));
	for (int note = first; note <= last; ++note)
	{
		double pos = freq_to_norm_pos(mppi::FreqUnit::convert_note_to_hertz(note));
		if (note == first)
		{
			// The outer notches are pinned to the ends of the travel, so that snapping still
			// reaches the parameter's extremes. If the range holds a single note, this branch wins
			// and its notch is 0.
			pos = 0.0;
		}
		else if (note == last)
		{
			pos = 1.0;
		}
		_notch_list.push_back(pos);
	}
	apply_notches();
}

double CutoffCtrlListener::freq_to_norm_pos(double hz)
{
	return double(use_param().normalize_val(hz));
}

void CutoffCtrlListener::apply_notches()
{
	auto* const pot_ptr = dynamic_cast<pengui::PotInterface*>(use_ci());
	if (pot_ptr == nullptr)
	{
		return;
	}
	if (_freq_unit.get_unit() == mppi::FreqUnit::Unit_NOTE && !_notch_list.empty())
	{
		pot_ptr->set_notch_list(_notch_list);
	}
	else
	{
		// An empty list takes this branch even in note mode, so the knob turns freely.
		pot_ptr->remove_notch_list();
	}
}

void CutoffCtrlListener::refresh_unit_text()
{
	mppi::MainParamMgrBase* const mgr_ptr = find_main_mgr();
	pengui::TextBox* const tb_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_tb_unit() : nullptr;
	if (tb_ptr == nullptr || get_param_index() < 0)
	{
		return;
	}
	char txt [TXT_LEN] = {};
	// _freq_unit is not passed on: the text is whatever unit the parameter itself reports at this
	// moment.
	use_param().get_unit(txt, TXT_LEN);
	tb_ptr->set_text(txt);
}
