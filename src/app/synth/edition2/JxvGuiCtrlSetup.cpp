/*
 * Gives the controls of the compact editor their look and handling. A public call picks a picture
 * family and the numbers that go with it, and private helpers turn the family name into pictures,
 * frames, hit box and top layers. A strip is found by looking up the index of its first picture
 * and counting on from there, so the order of the picture table matters as much as the names.
 * Where a family needs something special, the public call adds to or overwrites what the helper
 * has set. No control is remembered between calls.
 */
#include "synth/edition2/JxvGuiCtrlSetup.h"

#include "synth/editor/ctrl_skin_fnc.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/skin/JxvGuiRscCompact.h"

#include "pengui/Diode.h"
#include "pengui/Fader.h"
#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"
#include "pengui/PicLayer.h"
#include "pengui/PushButton.h"
#include "pengui/Spin.h"
#include "pengui/Switch.h"
#include "pengui/TimerMultiClient.h"
#include "pengui/VuMeterLed.h"
#include "pengui/VuMeterNeedle.h"
#include "pengui/VuMeterRail.h"

#include <string>

namespace edition2
{

namespace
{

using Layers = CtrlSkinTopLayers;

constexpr int KN_37_NBR_FRAMES = 128;
// Must divide the number of frames exactly, since the inner loop of setup_kn_37_base runs each
// group to its end: 128 frames make 32 groups of 4.
constexpr int KN_37_FRAMES_PER_GROUP = 4;
constexpr int FF_04_NBR_FRAMES = 5;
// Start plus range is 0.1825, so the two ends lie 0.0675 on either side of 0.25. Changing only one
// of the two values moves that centre.
constexpr float NEEDLE_ANGLE_START = 0.3175f;
constexpr float NEEDLE_ANGLE_RANGE = -0.135f;
constexpr float NEEDLE_RADIUS = 4.0f;

// The family must be spelled as in the skin-box table, without the suffix of any single picture.
void set_box(pengui::ControlInterface& ctrl, char const* family)
{
	ctrl_skin_set_box(ctrl, JxvGuiRscCompact::find_skin_box(family));
}

// Returns an index rather than a picture, so that callers can reach the k-th picture of a strip as
// first + k. This holds only while a strip's pictures stay consecutive in the table.
long first_pic(std::string const& name)
{
	return mppi::GraphRscMixin::get_pic_index(name.c_str());
}

}  // namespace

// Must hold each of 0 to 9 exactly once. With a duplicate, one position would keep the picture
// that setup_sw gave it and another would be written twice.
int const JxvGuiCtrlSetup::_frame_order [SW_42_NBR_POS] = { 0, 1, 3, 5, 4, 6, 2, 7, 8, 9 };

int JxvGuiCtrlSetup::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	return 0;
}

// Knobs

void JxvGuiCtrlSetup::setup_kn_01f(pengui::Knob& ctrl)
{
	ctrl.set_graduation_pic(_gui_ptr->get_pic("kn_01f_p"));
	ctrl_skin_set_frames(ctrl, _gui_ptr->use_graph_rsc(), first_pic("kn_01f_0"), 4);
	ctrl.set_spot_pic(_gui_ptr->get_pic("kn_01f_spn"));
	ctrl.set_rotating_button_flag(true);
	ctrl_skin_set_knob_feel(ctrl);
	// The family needs an entry in the knob-skin table, as the result is dereferenced directly.
	// The same goes for the other knob families.
	ctrl_skin_set_knob_turn(ctrl, *JxvGuiRscCompact::find_knob_skin("kn_01f"));
	ctrl.set_rotating_spot_flag(true);
	set_box(ctrl, "kn_01f");
}

// Gives frames, feel, turn and top layers but no hit box, graduation or highlight. A caller that
// uses it without setup_kn_37 has to supply those it needs.
void JxvGuiCtrlSetup::setup_kn_37_base(pengui::Knob& ctrl)
{
	long const first = first_pic("kn_37_000");
	ctrl.set_nbr_button_frames(KN_37_NBR_FRAMES);
	// The grouping does not alter the mapping: k runs through 0 to 3, then 4 to 7, up to 124 to
	// 127, and frame k always takes picture first + k.
	for (int g = 0; g < KN_37_NBR_FRAMES; g += KN_37_FRAMES_PER_GROUP)
	{
		for (int k = g; k < g + KN_37_FRAMES_PER_GROUP; ++k)
		{
			ctrl.set_button_pic(k, _gui_ptr->get_pic(first + k));
		}
	}
	ctrl.set_rotating_button_flag(true);
	ctrl_skin_set_knob_feel(ctrl);
	ctrl_skin_set_knob_turn(ctrl, *JxvGuiRscCompact::find_knob_skin("kn_37"));
	ctrl.set_rotating_spot_flag(false);
	ctrl_skin_set_top_layers(ctrl, _gui_ptr->use_graph_rsc(), Layers::LARGE);
}

void JxvGuiCtrlSetup::setup_kn_37(pengui::Knob& ctrl, bool selection_flag)
{
	setup_kn_37_base(ctrl);
	// Without the flag the selection picture is left as it is, not cleared.
	if (selection_flag)
	{
		ctrl.set_selection_pic(_gui_ptr->get_pic("kn_37_s"));
	}
	ctrl.set_graduation_pic(_gui_ptr->get_pic("kn_37_p"));
	ctrl.set_highlight_pic(0, _gui_ptr->get_pic("kn_37_h"));
	set_box(ctrl, "kn_37");
}

// A cap that does not turn, with a spot and its shadow one pixel below.
void JxvGuiCtrlSetup::setup_kn_spot(pengui::Knob& ctrl, char const* family)
{
	// The other picture names are built from the family: for "kn_47" the table must hold "kn_47",
	// "kn_47_s", "kn_47_spn" and "kn_47_sps".
	std::string const f(family);
	ctrl_skin_set_frames(ctrl, _gui_ptr->use_graph_rsc(), first_pic(f), 1);
	ctrl.set_selection_pic(_gui_ptr->get_pic((f + "_s").c_str()));
	ctrl.set_spot_pic(_gui_ptr->get_pic((f + "_spn").c_str()));
	ctrl.set_spot_shadow_pic(_gui_ptr->get_pic((f + "_sps").c_str()));
	ctrl.set_spot_shadow_offset(0, 1);
	// The single cap picture stays still while the spot turns, the reverse of setup_kn_37_base.
	ctrl.set_rotating_button_flag(false);
	ctrl_skin_set_knob_feel(ctrl);
	ctrl_skin_set_knob_turn(ctrl, *JxvGuiRscCompact::find_knob_skin(family));
	ctrl.set_rotating_spot_flag(true);
	set_box(ctrl, family);
	ctrl_skin_set_top_layers(ctrl, _gui_ptr->use_graph_rsc(), Layers::SMALL);
}

void JxvGuiCtrlSetup::setup_kn_47(pengui::Knob& ctrl)
{
	// The highlight is the only difference between the two variants, so a change to the shared
	// look belongs in setup_kn_47b.
	setup_kn_47b(ctrl);
	ctrl.set_highlight_pic(0, _gui_ptr->get_pic("kn_47_h"));
}

void JxvGuiCtrlSetup::setup_kn_47b(pengui::Knob& ctrl)
{
	setup_kn_spot(ctrl, "kn_47");
}

// Not built on setup_kn_spot, because here the single cap picture itself turns and there is no
// spot or shadow.
void JxvGuiCtrlSetup::setup_kn_48(pengui::Knob& ctrl)
{
	ctrl_skin_set_frames(ctrl, _gui_ptr->use_graph_rsc(), first_pic("kn_48"), 1);
	ctrl.set_selection_pic(_gui_ptr->get_pic("kn_48_s"));
	ctrl.set_graduation_pic(_gui_ptr->get_pic("kn_48_p"));
	ctrl.set_highlight_pic(0, _gui_ptr->get_pic("kn_48_h"));
	ctrl.set_rotating_button_flag(true);
	ctrl_skin_set_knob_feel(ctrl);
	ctrl_skin_set_knob_turn(ctrl, *JxvGuiRscCompact::find_knob_skin("kn_48"));
	set_box(ctrl, "kn_48");
	ctrl_skin_set_top_layers(ctrl, _gui_ptr->use_graph_rsc(), Layers::SMALL);
}

void JxvGuiCtrlSetup::setup_kn_49(pengui::Knob& ctrl)
{
	setup_kn_spot(ctrl, "kn_49");
}

// Faders

void JxvGuiCtrlSetup::setup_fc_01(pengui::Fader& ctrl)
{
	constexpr int nbr_wheel_frames = 5;
	ctrl.set_graduation_pic(_gui_ptr->get_pic("fc_01_p"));
	ctrl.set_button_pic(_gui_ptr->get_pic("fc_01_o"));
	// The wheel is a strip of five consecutive pictures, the first being "fc_01_0"; slot k takes
	// picture first + k.
	long const first = first_pic("fc_01_0");
	ctrl.set_nbr_wheel_frames(nbr_wheel_frames);
	for (int k = 0; k < nbr_wheel_frames; ++k)
	{
		ctrl.set_wheel_pic(k, _gui_ptr->get_pic(first + k));
	}
	ctrl.set_direction(pengui::Fader::Direction_V);
	// Tied to the wheel step below: 18 frame cycles over an amplitude of 54 make one cycle per 3
	// units, or 90 frame steps over the whole travel. Changing the amplitude alone alters how fast
	// the wheel seems to roll.
	ctrl.set_amplitude(54);
	ctrl_skin_set_fader_feel(ctrl);
	ctrl.set_side_click_speed(4.0f);
	ctrl.set_wheel_rel_pos(0);
	// One frame cycle per eighteenth of the travel.
	ctrl.set_wheel_pos_step_per_frame_cycle(1.0f / 18);
	ctrl.set_wheel_pix_step_per_frame_cycle(0);
	set_box(ctrl, "fc_01");
}

void JxvGuiCtrlSetup::setup_fd(pengui::Fader& ctrl, char const* family, int direction, int travel,
                               bool graduation_flag, bool moving_highlight_flag)
{
	// The family name itself is the button picture, and the "_h" and "_s" pictures are needed in
	// every case. The "_p" picture is looked up only with graduation_flag, so a family without
	// graduations needs none.
	std::string const f(family);
	if (graduation_flag)
	{
		ctrl.set_graduation_pic(_gui_ptr->get_pic((f + "_p").c_str()));
	}
	ctrl.set_highlight_pic(0, _gui_ptr->get_pic((f + "_h").c_str()));
	ctrl.set_moving_highlight_flag(moving_highlight_flag);
	ctrl.set_button_pic(_gui_ptr->get_pic(family));
	ctrl.set_selection_pic(_gui_ptr->get_pic((f + "_s").c_str()));
	// The direction arrives as a plain int and is cast, so callers must pass a value of
	// pengui::Fader::Direction.
	ctrl.set_direction(pengui::Fader::Direction(direction));
	ctrl.set_amplitude(travel);
	ctrl_skin_set_fader_feel(ctrl);
	set_box(ctrl, family);
	ctrl_skin_set_top_layers(ctrl, _gui_ptr->use_graph_rsc(), Layers::SMALL);
}

// Reads as direction 1, travel 29, no graduation, moving highlight. The next two use direction 0
// with graduations, and fd_34 alone has a highlight that does not move.
void JxvGuiCtrlSetup::setup_fd_32(pengui::Fader& ctrl) { setup_fd(ctrl, "fd_32", 1, 29, false, true); }
void JxvGuiCtrlSetup::setup_fd_33(pengui::Fader& ctrl) { setup_fd(ctrl, "fd_33", 0, 35, true, true); }
void JxvGuiCtrlSetup::setup_fd_34(pengui::Fader& ctrl) { setup_fd(ctrl, "fd_34", 0, 39, true, false); }

// Push buttons

void JxvGuiCtrlSetup::setup_pb(pengui::PushButton& ctrl, char const* family)
{
	// Takes the two pictures from "<family>_0" on, so "pb_103" shows "pb_103_0" and the one after
	// it. No transition time is set here; a family that needs its own sets it after this call.
	ctrl_skin_set_frames(ctrl, _gui_ptr->use_graph_rsc(), first_pic(std::string(family) + "_0"), 2);
	set_box(ctrl, family);
}

void JxvGuiCtrlSetup::setup_pb_103(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_103"); }
void JxvGuiCtrlSetup::setup_pb_105(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_105"); }
void JxvGuiCtrlSetup::setup_pb_106(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_106"); }
void JxvGuiCtrlSetup::setup_pb_108(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_108"); }

// A family's pictures follow each other: the distance between the first two
// families' first pictures. A key shows the first two, at rest and pressed
// (the third, a lit face, would flash the look of the current program's
// key at each press); the key of the current program is lit with the faces
// of the family 28 on (pb_159 for All, pb_160 for preset 0, ...).
void JxvGuiCtrlSetup::setup_pb_131_143(pengui::PushButton& ctrl, int button)
{
	// One box entry, filed under the first family, serves all the keys, and its nbr_families is
	// the bound for the button number.
	JxvSkinBox const* const box_ptr = JxvGuiRscCompact::find_skin_box("pb_131");
	// A missing box or a button out of range leaves the control exactly as it was.
	if (box_ptr == nullptr || button < 0 || button >= box_ptr->nbr_families)
	{
		return;
	}
	long const first = first_pic("pb_131_0");
	// This distance is the stride for all the families, so each must have as many pictures as the
	// first. With three per family, button 2 starts at first + 6, which is "pb_133_0".
	int const nbr_frames = int(first_pic("pb_132_0") - first);
	// The lit faces are looked up by name instead, so they do not depend on the stride: button 2
	// takes them from "pb_161_0" on.
	ctrl_skin_set_lit_key(ctrl, _gui_ptr->use_graph_rsc(), first + long(nbr_frames) * button,
	                      first_pic("pb_" + std::to_string(159 + button) + "_0"));
	ctrl.set_transition_time(0.25);
	ctrl_skin_set_box(ctrl, box_ptr);
}

void JxvGuiCtrlSetup::setup_pb_144(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_144"); }
void JxvGuiCtrlSetup::setup_pb_145(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_145"); }
void JxvGuiCtrlSetup::setup_pb_146(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_146"); }
void JxvGuiCtrlSetup::setup_pb_147(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_147"); }

void JxvGuiCtrlSetup::setup_pb_157(pengui::PushButton& ctrl)
{
	// The shared helper covers the two frames and the box; the graduation and the transition time
	// are particular to this family.
	setup_pb(ctrl, "pb_157");
	ctrl.set_graduation_pic(_gui_ptr->get_pic("pb_157_p"));
	ctrl.set_transition_time(0.2);
}

void JxvGuiCtrlSetup::setup_pb_158(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_158"); }

// Switches

void JxvGuiCtrlSetup::setup_sw(pengui::Switch& ctrl, char const* family, char const* first_pos, int nbr_pos,
                               bool graduation_flag, Layers layers)
{
	// The first position is named apart from the family, so that a switch can use part of a strip.
	// With "sw_35_1" and 3 positions the first picture is skipped, while the graduation and the
	// hit box still come from "sw_35".
	std::string const f(family);
	ctrl_skin_set_positions(ctrl, _gui_ptr->use_graph_rsc(), first_pic(first_pos), nbr_pos);
	if (graduation_flag)
	{
		ctrl.set_graduation_pic(_gui_ptr->get_pic((f + "_p").c_str()));
	}
	set_box(ctrl, family);
	ctrl_skin_set_top_layers(ctrl, _gui_ptr->use_graph_rsc(), layers);
}

// Each position answers clicks over its own rectangle only.
void JxvGuiCtrlSetup::setup_sw_06(pengui::Switch& ctrl, CustomChecker (&checker_arr) [SW_06_NBR_POS])
{
	// The second and fourth numbers grow by 16 from one position to the next, following the
	// pictures' spacing, and the space between two rectangles belongs to neither position. Each
	// checker copies its rectangle, so sharing the static table is enough.
	static pengui::Rect const rect_arr [SW_06_NBR_POS] = {
		{ -7, -6, 8, 5 }, { -7, 10, 8, 21 }, { -7, 26, 8, 37 }
	};
	// Fills the three positions with plain pictures first; the loop below then replaces each with
	// one that carries its checker.
	setup_sw(ctrl, "sw_06", "sw_06_0", SW_06_NBR_POS, false, Layers::SMALL);
	long const first = first_pic("sw_06_0");
	for (int k = 0; k < SW_06_NBR_POS; ++k)
	{
		checker_arr [k].set_rect(rect_arr [k]);
		pengui::Picture pic = _gui_ptr->get_pic(first + k);
		// The checker is attached by address to a local picture, which is then passed to the
		// switch. That is why the array comes from the caller and cannot be a local of this
		// method.
		pic.set_custom_checker(&checker_arr [k]);
		ctrl.set_button_pic(k, pic);
	}
	ctrl.set_top_layer_offset(0, -15);
}

void JxvGuiCtrlSetup::setup_sw_32(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_32", "sw_32_0", 3, true, Layers::NONE); }
void JxvGuiCtrlSetup::setup_sw_33(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_33", "sw_33_0", 3, true, Layers::EMPTY); }
void JxvGuiCtrlSetup::setup_sw_34(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_34", "sw_34_0", 8, true, Layers::EMPTY); }
void JxvGuiCtrlSetup::setup_sw_35_6122436(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_35", "sw_35_0", 4, true, Layers::EMPTY); }
// The slopes 12, 24 and 36 dB: the same strip without its first picture.
void JxvGuiCtrlSetup::setup_sw_35_122436(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_35", "sw_35_1", 3, true, Layers::EMPTY); }
void JxvGuiCtrlSetup::setup_sw_36(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_36", "sw_36_0", 2, true, Layers::EMPTY); }
void JxvGuiCtrlSetup::setup_sw_37(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_37", "sw_37_0", 2, true, Layers::EMPTY); }
// The only switch of this group without graduations, so no "sw_38_p" picture is needed.
void JxvGuiCtrlSetup::setup_sw_38(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_38", "sw_38_0", 8, false, Layers::EMPTY); }
void JxvGuiCtrlSetup::setup_sw_39(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_39", "sw_39_0", 3, true, Layers::EMPTY); }
void JxvGuiCtrlSetup::setup_sw_40(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_40", "sw_40_0", 3, true, Layers::EMPTY); }
void JxvGuiCtrlSetup::setup_sw_41(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_41", "sw_41_0", 2, true, Layers::EMPTY); }

// The LFO shapes: the strip's pictures stand in another order than the
// parameter's values.
void JxvGuiCtrlSetup::setup_sw_42(pengui::Switch& ctrl)
{
	// Sets the pictures in strip order; the loop then overwrites all ten positions, while the
	// graduation, box and layers stay.
	setup_sw(ctrl, "sw_42", "sw_42_0", SW_42_NBR_POS, true, Layers::SMALL);
	long const first = first_pic("sw_42_0");
	for (int k = 0; k < SW_42_NBR_POS; ++k)
	{
		// The table is indexed by picture and gives the position: picture 2 goes to position 3 and
		// picture 6 to position 2. Swapping the roles of the two indices would give a different
		// order, since the table is not its own inverse.
		ctrl.set_button_pic(_frame_order [k], _gui_ptr->get_pic(first + k));
	}
	ctrl.set_top_layer_offset(-16, -21);
}

// Flip-flops and the clip LED

void JxvGuiCtrlSetup::setup_ff(pengui::FlipFlop& ctrl, char const* family, int nbr_frames, double transition_s,
                               Layers layers)
{
	// The strip starts at "<family>_0", and nbr_frames must not exceed its length, or pictures of
	// the next family would be taken.
	ctrl_skin_set_frames(ctrl, _gui_ptr->use_graph_rsc(), first_pic(std::string(family) + "_0"), nbr_frames);
	ctrl.set_transition_time(transition_s);
	set_box(ctrl, family);
	ctrl_skin_set_top_layers(ctrl, _gui_ptr->use_graph_rsc(), layers);
}

void JxvGuiCtrlSetup::setup_ff_04(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_04", FF_04_NBR_FRAMES, 0.1, Layers::SMALL); }

void JxvGuiCtrlSetup::setup_ff_04_inv(pengui::FlipFlop& ctrl)
{
	// Sets the frames in normal order along with the transition, box and layers; only the frames
	// are then redone.
	setup_ff(ctrl, "ff_04", FF_04_NBR_FRAMES, 0.1, Layers::SMALL);
	long const first = first_pic("ff_04_0");
	for (int k = 0; k < FF_04_NBR_FRAMES; ++k)
	{
		// Mirrors the strip: picture 0 goes to frame 4, picture 1 to frame 3, and picture 2 stays
		// in the middle. The transition therefore runs through the same pictures backwards.
		ctrl.set_button_pic(FF_04_NBR_FRAMES - 1 - k, _gui_ptr->get_pic(first + k));
	}
}

// An indicator: the user cannot click it.
void JxvGuiCtrlSetup::setup_ff_18(pengui::FlipFlop& ctrl)
{
	setup_ff(ctrl, "ff_18", 5, 0.2, Layers::NONE);
	ctrl.disable();
}

void JxvGuiCtrlSetup::setup_ff_47(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_47", 2, 0.1, Layers::LARGE_MOVED); }
void JxvGuiCtrlSetup::setup_ff_48(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_48", 2, 0.5, Layers::NONE); }

void JxvGuiCtrlSetup::setup_clipping_led(pengui::Diode& ctrl)
{
	// Borrows the pictures and hit box of the ff_18 indicator, so a change to that family shows in
	// both controls.
	ctrl_skin_set_clipping_led(ctrl, _gui_ptr->use_graph_rsc(), "ff_18_0");
	set_box(ctrl, "ff_18");
}

// Spin, picture layers and meters

void JxvGuiCtrlSetup::setup_sp_07(pengui::Spin& ctrl)
{
	ctrl_skin_set_spin(ctrl, _gui_ptr->use_graph_rsc(), "sp_07");
	set_box(ctrl, "sp_07");
	ctrl_skin_set_top_layers(ctrl, _gui_ptr->use_graph_rsc(), Layers::SMALL);
	ctrl.set_top_layer_offset(0, 9);
}

// The first layer's full name is passed because the numbering width varies: "pl_03" has 26 layers
// and starts at "pl_03_00", while the two families of 4 start at "_0".
void JxvGuiCtrlSetup::setup_pl(pengui::PicLayer& ctrl, char const* family, char const* first_layer, int nbr_layers)
{
	ctrl_skin_add_layers(ctrl, _gui_ptr->use_graph_rsc(), first_pic(first_layer), nbr_layers);
	set_box(ctrl, family);
}

void JxvGuiCtrlSetup::setup_pl_02(pengui::PicLayer& ctrl) { setup_pl(ctrl, "pl_02", "pl_02_0", 4); }
void JxvGuiCtrlSetup::setup_pl_03(pengui::PicLayer& ctrl) { setup_pl(ctrl, "pl_03", "pl_03_00", 26); }
void JxvGuiCtrlSetup::setup_pl_04(pengui::PicLayer& ctrl) { setup_pl(ctrl, "pl_04", "pl_04_0", 4); }

void JxvGuiCtrlSetup::setup_vl_01(pengui::VuMeterLed& ctrl)
{
	setup_vl_01_look(ctrl);
	// Hooks the meter to the shared fast timer, which stands in for the built-in one that the look
	// switches off.
	ctrl_skin_drive_by_timer(ctrl, _gui_ptr->use_timer_multi_client_fast());
}

void JxvGuiCtrlSetup::setup_vl_01_look(pengui::VuMeterLed& ctrl)
{
	ctrl.set_graduation_pic(_gui_ptr->get_pic("vl_01_p"));
	ctrl.set_led_pic(_gui_ptr->get_pic("vl_01_0"));
	ctrl.set_time_refresh(0.01);
	// Switched off for both uses, so a meter that gets only this look does not move until its
	// owner drives it.
	ctrl.select_built_in_timer(false);
	set_box(ctrl, "vl_01");
}

void JxvGuiCtrlSetup::setup_vr(pengui::VuMeterRail& ctrl, char const* family, float refresh_s, int type, float amplitude)
{
	// The bare family name is the rail picture, with no suffix or frame number.
	ctrl.set_rail_pic(_gui_ptr->get_pic(family));
	ctrl.set_time_refresh(refresh_s);
	ctrl.set_type(type);
	ctrl.set_amplitude(amplitude);
	set_box(ctrl, family);
	// Comes last, so the meter is fully configured before the timer is set to drive it.
	ctrl_skin_drive_by_timer(ctrl, _gui_ptr->use_timer_multi_client_fast());
}

void JxvGuiCtrlSetup::setup_vr_06(pengui::VuMeterRail& ctrl)
{
	setup_vr(ctrl, "vr_06", 0.04f, pengui::VuMeterRail::Type_HORIZONTAL, 1.0f);
}

// Rises from the bottom.
void JxvGuiCtrlSetup::setup_vr_07(pengui::VuMeterRail& ctrl)
{
	// A period of 1/27 is about 0.037, slightly shorter than the 0.04 of vr_06.
	setup_vr(ctrl, "vr_07", 1.0f / 27, pengui::VuMeterRail::Type_VERTICAL, -1.0f);
}

void JxvGuiCtrlSetup::setup_vn(pengui::VuMeterNeedle& ctrl, char const* family)
{
	// Both needle families share the same angles and radius, so their pictures need the same
	// geometry. The fast timer is passed along here, which is why no separate
	// ctrl_skin_drive_by_timer call follows.
	ctrl_skin_set_needle(ctrl, _gui_ptr->use_graph_rsc(), family, NEEDLE_ANGLE_START, NEEDLE_ANGLE_RANGE, NEEDLE_RADIUS,
	                     _gui_ptr->use_timer_multi_client_fast());
	set_box(ctrl, family);
}

void JxvGuiCtrlSetup::setup_vn_15(pengui::VuMeterNeedle& ctrl) { setup_vn(ctrl, "vn_15"); }
void JxvGuiCtrlSetup::setup_vn_16(pengui::VuMeterNeedle& ctrl) { setup_vn(ctrl, "vn_16"); }

} // namespace edition2
