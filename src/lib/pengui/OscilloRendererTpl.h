#pragma once

#include "pengui/OscilloRendererInterface.h"

#include <array>
#include <cstdint>

namespace pengui
{

// Draws the probe's range as a glowing band, one column per column period,
// blended with B; a thin band is more opaque than a wide one. Instantiated
// in OscilloRendererTpl.cpp.
template <class B>
class OscilloRendererTpl : public OscilloRendererInterface
{
public:
	OscilloRendererTpl();
	~OscilloRendererTpl() override = default;

	// Draws one column at the display's drawing point; 0 is its left side,
	// 1 its right side, in display rows.
	void render_one_column(float top0, float bottom0, float top1, float bottom1);
	// Perceptual correction of a pixel's coverage (0 .. 255).
	int gamma(int index) const { return _gamma_table [std::size_t(index) & 255]; }

	static std::uint8_t get_gamma(int index) { return _gamma_table [std::size_t(index) & 255]; }

protected:
	void do_set_probe(OscilloProbeInterface& probe) override { _probe_ptr = &probe; }
	void do_set_scrolling_dev(ScrScrollDispInterface& disp) override;
	// The columns owed are drawn with the look they were counted in.
	void do_set_drawing_color(AlphaRGB const& color) override { draw_owed(); _color = color; _nbr_same_cols = 0; }
	void do_set_thickness(float thickness) override { draw_owed(); _thickness = thickness; _nbr_same_cols = 0; }
	void do_set_amp(float amp) override { draw_owed(); _amp = amp; _nbr_same_cols = 0; }
	void do_set_offset(float offset) override { draw_owed(); _offset = offset; _nbr_same_cols = 0; }
	void do_set_brightness(float brightness) override { draw_owed(); _brightness = brightness; _nbr_same_cols = 0; }
	void do_set_scrolling_speed(float speed) override;
	bool do_update_display() override;
	void do_clear_buffers() override;
	bool do_defer_drawing(bool flag) override;

private:
	static void init_gamma_table();
	// The band's edges in display rows.
	float band_top(float v) const { return v * _amp + (0.5f + _offset) - _thickness * 0.5f; }
	float band_bottom(float v) const { return v * _amp + (0.5f + _offset) + _thickness * 0.5f; }
	bool draw_owed();

	OscilloProbeInterface* _probe_ptr = nullptr;
	ScrScrollDispInterface* _disp_ptr = nullptr;
	AlphaRGB _color { 255, 255, 255, 255 };
	float _brightness = 1.0f;
	float _thickness = 1.0f;
	float _amp = 1.0f;
	float _offset = 0.0f;
	float _speed = 1.0f;
	int _disp_height = 1;
	double _last_time = 0.0;
	float _col_period = 1.0f;
	float _prev_min = 0.0f;
	float _prev_max = 0.0f;
	bool _restart_flag = true;
	// Columns drawn in a row with the same band, anything that shapes a
	// column unchanged.
	int _nbr_same_cols = 0;
	bool _defer_flag = false;
	// Columns of the last band counted while deferred, not drawn yet.
	int _owed_cols = 0;

	static std::array<std::uint8_t, 256> _gamma_table;
	static bool _gamma_table_init_flag;
};

}  // namespace pengui
