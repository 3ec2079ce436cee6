#pragma once

#include "synth/editor/TempoCtrlListener.h"
#include "synth/editor/TempoTextBoxListener.h"

#include "pengui/Coord2D.h"
#include "pengui/Spin.h"
#include "pengui/TextBox.h"

class JxvGuiHostInterface;

namespace pengui
{
class CtrlGroupItem;
}

// What every edition's tempo panel is: a spin on parameter 0 and a box that
// shows the tempo and takes a typed one. When the host supplies the tempo
// the spin is taken off the window and the box only shows it. The panel
// gives the place, the look and the group.
class GuiTempoCtrls
{
public:
	// Normalized steps of the 60 to 240 BPM range: 1 and 5 BPM, whatever the
	// spin's skin set.
	static constexpr double QUICK_STEP = 1.0 / 180;
	static constexpr double VERY_QUICK_STEP = 1.0 / 36;

	// Where an edition puts the controls and how its box looks.
	struct Look
	{
		pengui::Coord2D _spin_pos;
		pengui::Coord2D _tb_pos;
		int _tb_w;
		int _tb_h;
		long _tb_color;
	};

	GuiTempoCtrls(GuiTempoCtrls const&) = delete;
	GuiTempoCtrls& operator=(GuiTempoCtrls const&) = delete;

	bool is_host_tempo() const { return _host_tempo_flag; }
	bool is_spin_shown() const { return _spin_shown_flag; }
	pengui::Spin& use_spin() { return _spin; }
	pengui::TextBox& use_text_box() { return _text_box; }

protected:
	GuiTempoCtrls() = default;
	~GuiTempoCtrls() = default;

	void init_ctrls(JxvGuiHostInterface& gui);
	// After the spin's skin: its steps and place, the box, and the spin made
	// the control of parameter 0. The box joins group, which also takes the
	// spin while the host supplies no tempo; check_ctrls follows.
	void build_ctrls(JxvGuiHostInterface& gui, Look const& look, pengui::CtrlGroupItem& group);
	// Shows or hides the spin in group as the host supplies the tempo or
	// not, touching the group only when that changes; the box takes typed
	// tempos exactly while the spin is there.
	void check_ctrls(JxvGuiHostInterface& gui, pengui::CtrlGroupItem& group);

private:
	pengui::Spin _spin;
	TempoCtrlListener _spin_listener;
	pengui::TextBox _text_box;
	TempoTextBoxListener _text_box_listener;
	bool _host_tempo_flag = false;
	bool _spin_shown_flag = false;
};
