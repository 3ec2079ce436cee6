/*
 * Turns balance, spread and gain values into the opacities of a picture's layers. Each setter
 * stores its value and calls refresh_levels, which recomputes the levels and has update_disp write
 * them to the layers if a shown one changed. Setters may run before init: the levels are then kept
 * without drawing.
 */
#include "synth/panels/GuiPaneOscPlMgr.h"

#include "pengui/PicLayer.h"

#include <algorithm>

namespace
{

// Weights of the two sides of a balance: both whole in the middle.
float side_weight(double bal, int side)
{
	double const b = std::clamp(bal, 0.0, 1.0);
	// A balance of 0.25 gives side 0 min(1, 1.5) = 1 and side 1 0.5.
	return float(std::min(1.0, 2 * ((side == 0) ? 1 - b : b)));
}

}  // namespace

void GuiPaneOscPlMgr::init(pengui::PicLayer& layer)
{
	_layer_ptr = &layer;
	// Resets the spread only; balance and gains keep their values.
	_osc_bal = { 1, 0, 0, 1 };
	_osc_disp = _osc_bal;
	_spread = 1;
}

void GuiPaneOscPlMgr::update_disp()
{
	if (_layer_ptr == nullptr)
	{
		return;
	}
	for (size_t k = 0; k < _osc_layer_arr.size(); ++k)
	{
		_layer_ptr->set_alpha(_osc_layer_arr [k], _osc_disp [k]);
	}
	if (_show_source_levels_flag)
	{
		_layer_ptr->set_alpha(NOISE_LAYER, _noise_level_arr [0]);
		_layer_ptr->set_alpha(NOISE_LAYER + 1, _noise_level_arr [1]);
		_layer_ptr->set_alpha(SUB_LAYER, _sub_level);
	}
	_layer_ptr->refresh_display();
}

void GuiPaneOscPlMgr::set_osc_bal(double val)
{
	_bal = val;
	refresh_levels();
}

void GuiPaneOscPlMgr::set_osc_spread(double val)
{
	_spread = std::clamp(val, 0.0, 1.0);
	// A spread of 0.5 gives 0.75 and 0.25; the two always add up to 1.
	float const out = float((1 + _spread) * 0.5);
	float const in = float((1 - _spread) * 0.5);
	_osc_bal = { out, in, in, out };
	refresh_levels();
}

void GuiPaneOscPlMgr::set_noise_gain(double val)
{
	_noise_gain = std::clamp(val, 0.0, 1.0);
	refresh_levels();
}

void GuiPaneOscPlMgr::set_noise_bal(double val)
{
	_noise_bal = val;
	refresh_levels();
}

void GuiPaneOscPlMgr::set_sub_gain(double val)
{
	_sub_gain = std::clamp(val, 0.0, 1.0);
	refresh_levels();
}

void GuiPaneOscPlMgr::refresh_levels()
{
	OscBal disp;
	for (size_t k = 0; k < disp.size(); ++k)
	{
		// Entries 0 and 1 take the first oscillator's weight, 2 and 3 the second's.
		disp [k] = _osc_bal [k] * side_weight(_bal, int(k / 2));
	}
	std::array<float, 2> const noise { float(_noise_gain) * side_weight(_noise_bal, 0),
	                                   float(_noise_gain) * side_weight(_noise_bal, 1) };
	float const sub = float(_sub_gain);
	bool const shown_change = (disp != _osc_disp)
		|| (_show_source_levels_flag && (noise != _noise_level_arr || sub != _sub_level));
	// Stored before the redraw, which reads these members.
	_osc_disp = disp;
	_noise_level_arr = noise;
	_sub_level = sub;
	if (shown_change)
	{
		update_disp();
	}
}
