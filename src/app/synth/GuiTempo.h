#pragma once

#include "synth/GuiPart.h"
#include "synth/TempoCtrlListener.h"
#include "synth/TempoTextBoxListener.h"

#include "pengui/Spin.h"
#include "pengui/TextBox.h"

#include <cstdint>

// The plug-in's own tempo: a spin on parameter 0 and a box that shows the
// tempo and takes a typed one. When the host supplies the tempo the spin is
// taken off the window and the box only shows it.
class GuiTempo : public GuiPart
{
public:
	static constexpr std::int32_t VAL_CTRL_X = 87;
	static constexpr std::int32_t VAL_CTRL_Y = 443;
	static constexpr std::int32_t VAL_DISP_X = 42;
	static constexpr std::int32_t VAL_DISP_Y = 439;
	static constexpr std::int32_t VAL_DISP_W = 35;
	static constexpr std::int32_t VAL_DISP_H = 15;
	static constexpr std::int32_t VAL_DISP_BB_LEFT = 0;
	static constexpr std::int32_t VAL_DISP_BB_TOP = 0;
	static constexpr std::int32_t VAL_DISP_BB_RIGHT = 35;
	static constexpr std::int32_t VAL_DISP_BB_BOT = 15;
	static constexpr std::int32_t VAL_COLOR = 0x898A80;

	// Normalized steps of the 60 to 240 BPM range: 1 and 5 BPM.
	static constexpr double QUICK_STEP = 1.0 / 180;
	static constexpr double VERY_QUICK_STEP = 1.0 / 36;

	GuiTempo() = default;

	int init(JXVarnixGui& gui);
	// After the window layout's build.
	int build();
	// Shows or hides the spin as the host supplies the tempo or not; touches
	// the window only when that changes.
	void check_tempo_ctrl();

	bool is_host_tempo() const { return _host_tempo_flag; }
	bool is_spin_shown() const { return _spin_shown_flag; }
	pengui::Spin& use_spin() { return _spin; }
	pengui::TextBox& use_text_box() { return _text_box; }

private:
	pengui::Spin _spin;
	TempoCtrlListener _spin_listener;
	pengui::TextBox _text_box;
	TempoTextBoxListener _text_box_listener;
	bool _host_tempo_flag = false;
	bool _spin_shown_flag = false;
};
