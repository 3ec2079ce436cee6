#pragma once

#include "synth/GuiPart.h"

namespace pengui
{
class ControlInterface;
class Diode;
class Fader;
class FlipFlop;
class Knob;
class PicLayer;
class PushButton;
class Spin;
class Switch;
class VuMeterNeedle;
}

// The editor's skin table: one call per control, after its construction and
// before it is placed and bound, gives it pictures, frames, hit box, feel and
// top-layer marker slots. Nothing else (value, range, position, listener) is
// touched. Named after the picture set each skin uses. Needs the editor's
// pictures.
class JxvGuiCtrlSetup : public GuiPart
{
public:
	JxvGuiCtrlSetup() = default;

	int init(JXVarnixGui& gui);

	void setup_kn_56(pengui::Knob& ctrl, bool with_selection);
	void setup_kn_58(pengui::Knob& ctrl);
	void setup_fd_37(pengui::Fader& ctrl);
	void setup_sw_50(pengui::Switch& ctrl);

	void setup_pb_197(pengui::PushButton& ctrl);
	void setup_pb_199(pengui::PushButton& ctrl);
	void setup_pb_201(pengui::PushButton& ctrl);
	void setup_pb_226(pengui::PushButton& ctrl);
	void setup_pb_227(pengui::PushButton& ctrl);
	void setup_pb_228(pengui::PushButton& ctrl);
	void setup_pb_229(pengui::PushButton& ctrl);
	void setup_pb_230(pengui::PushButton& ctrl);
	void setup_pb_231(pengui::PushButton& ctrl);
	void setup_pb_232(pengui::PushButton& ctrl);
	void setup_pb_233(pengui::PushButton& ctrl);
	void setup_pb_247(pengui::PushButton& ctrl);

	void setup_ff_66(pengui::FlipFlop& ctrl);
	void setup_ff_67(pengui::FlipFlop& ctrl);
	void setup_ff_68(pengui::FlipFlop& ctrl);
	void setup_ff_69(pengui::FlipFlop& ctrl);
	void setup_ff_70(pengui::FlipFlop& ctrl);
	void setup_ff_74(pengui::FlipFlop& ctrl);

	void setup_sp_11(pengui::Spin& ctrl);

	void setup_pl_09(pengui::PicLayer& ctrl);
	void setup_pl_10(pengui::PicLayer& ctrl);

	void setup_clipping_led(pengui::Diode& ctrl);

	void setup_vn_09(pengui::VuMeterNeedle& ctrl);
	void setup_vn_10(pengui::VuMeterNeedle& ctrl);

	// Slots 1 and 2 of the marker pairs; slot 0 shows none.
	enum Markers
	{
		Markers_EMPTY = 0,
		Markers_SMALL,
		Markers_LARGE
	};

	// Needle angles in turns, shared by both meters.
	static constexpr float NEEDLE_ANGLE_START = 0.3425f;
	static constexpr float NEEDLE_ANGLE_RANGE = -0.185f;

private:
	void set_box(pengui::ControlInterface& ctrl, char const* family) const;
	void set_markers(pengui::ControlInterface& ctrl, Markers markers) const;
	void setup_pb(pengui::PushButton& ctrl, char const* family);
	void setup_ff(pengui::FlipFlop& ctrl, char const* family, int nbr_frames, bool anim_flag, Markers markers);
	void setup_pl(pengui::PicLayer& ctrl, char const* family, int nbr_layers);
	void setup_vn(pengui::VuMeterNeedle& ctrl, char const* family);
};
