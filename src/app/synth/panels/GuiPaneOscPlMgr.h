#pragma once

#include <array>
#include <cstddef>

namespace pengui
{
class PicLayer;
}

// The oscillator pane's picture of where the sources go: layers 1, 3, 0 and
// 2 show oscillator 1 left and right, oscillator 2 left and right, layers 4
// and 5 the noise on either side, layer 6 the sub-oscillator. Values are
// normalised (0 to 1); each setter redraws when a shown level changed. A
// picture of the oscillators alone (four layers) shows no noise or sub
// level: they are kept, not shown.
class GuiPaneOscPlMgr
{
public:
	// Oscillator 1 left and right, oscillator 2 left and right.
	typedef std::array<float, 4> OscBal;

	explicit GuiPaneOscPlMgr(bool show_source_levels_flag = true) : _show_source_levels_flag(show_source_levels_flag) {}
	GuiPaneOscPlMgr(GuiPaneOscPlMgr const&) = delete;
	GuiPaneOscPlMgr& operator=(GuiPaneOscPlMgr const&) = delete;
	virtual ~GuiPaneOscPlMgr() = default;

	// Full spread, both oscillators at full level; draws nothing yet.
	void init(pengui::PicLayer& layer);
	// Nothing before init.
	void update_disp();

	// 0: oscillator 1 alone, 0.5 both, 1: oscillator 2 alone.
	void set_osc_bal(double val);
	// 0: both in the middle, 1: oscillator 1 left, oscillator 2 right.
	void set_osc_spread(double val);
	void set_noise_gain(double val);
	// 0: left alone, 0.5 both, 1: right alone.
	void set_noise_bal(double val);
	void set_sub_gain(double val);

	OscBal const& get_osc_disp() const { return _osc_disp; }
	float get_noise_level(int side) const { return _noise_level_arr [std::size_t(side)]; }
	float get_sub_level() const { return _sub_level; }

	// Layer of each displayed oscillator level, in OscBal order.
	static constexpr std::array<int, 4> _osc_layer_arr { 1, 3, 0, 2 };
	static constexpr int NOISE_LAYER = 4;
	static constexpr int SUB_LAYER = 6;

private:
	// Shows the new levels when one of them differs.
	void refresh_levels();

	bool _show_source_levels_flag = true;
	pengui::PicLayer* _layer_ptr = nullptr;
	double _spread = 0;
	OscBal _osc_bal {};
	OscBal _osc_disp {};
	std::array<float, 2> _noise_level_arr {};
	float _sub_level = 0;
	double _bal = 0.5;
	double _noise_gain = 0;
	double _noise_bal = 0.5;
	double _sub_gain = 0;
};
