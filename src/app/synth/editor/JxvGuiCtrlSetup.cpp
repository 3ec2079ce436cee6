/*
 * Dresses the editor's controls in their skins: each setup call takes a control by reference and
 * gives it pictures, a box and, depending on its kind, feel, marker layers or a timer. Most
 * families go through a builder shared by their kind, which forms picture names from the family
 * name and suffixes such as _0, _p or _s. Usually only the first frame is looked up by name and
 * the others follow by index, so the frames of a family must stay adjacent and in order in the
 * resource tables. init must come before any setup call, since pictures and timers are reached
 * through the editor it stores.
 */
#include "synth/editor/JxvGuiCtrlSetup.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/ctrl_skin_fnc.h"
#include "synth/skin/JxvGuiRsc.h"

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

#include <algorithm>

#include <string>

namespace
{

// In seconds. Only flip-flops set up with anim_flag get it; ff_74 and ff_75 pass false and keep
// the control's own default.
constexpr double FF_TRANSITION_S = 0.1;
constexpr double METER_REFRESH_S = 0.04;
// Sizes the family tables of both band meters and bounds their index. Raising it without adding
// names would leave null entries, from which setup_vl cannot build a string.
constexpr int NBR_BANDS = 4;

}  // namespace

int JxvGuiCtrlSetup::init(JxvGuiHostInterface& gui)
{
	// The other methods follow _gui_ptr without testing it, so no control can be set up before
	// this.
	set_gui(gui);
	return 0;
}

// The boxes come from the resource tables, which the skin set is drawn from.
void JxvGuiCtrlSetup::set_box(pengui::ControlInterface& ctrl, char const* family) const
{
	ctrl_skin_set_box(ctrl, JxvGuiRsc::find_skin_box(family));
}

// The table's box wins whenever the family has one; pic_box is only the fallback, for families
// that may have no entry.
void JxvGuiCtrlSetup::set_box(pengui::ControlInterface& ctrl, char const* family, pengui::Rect const& pic_box) const
{
	if (JxvGuiRsc::find_skin_box(family) != nullptr)
	{
		set_box(ctrl, family);
	}
	else
	{
		ctrl.set_box(pic_box);
	}
}

void JxvGuiCtrlSetup::set_markers(pengui::ControlInterface& ctrl, Markers markers) const
{
	// The flip-flops take the large pair moved beside them.
	CtrlSkinTopLayers const layers =
		  (markers == Markers_SMALL) ? CtrlSkinTopLayers::SMALL
		: (markers == Markers_LARGE) ? CtrlSkinTopLayers::LARGE_MOVED
		:                              CtrlSkinTopLayers::EMPTY;
	// Any value but SMALL and LARGE ends as EMPTY, so a Markers value added later shows no markers
	// until it gets a case of its own.
	ctrl_skin_set_top_layers(ctrl, _gui_ptr->use_graph_rsc(), layers);
}

void JxvGuiCtrlSetup::setup_kn_56(pengui::Knob& ctrl, bool with_selection)
{
	// Thirty frames, starting at kn_56_00 and continuing by index.
	ctrl_skin_set_frames(ctrl, _gui_ptr->use_graph_rsc(), mppi::GraphRscMixin::get_pic_index("kn_56_00"), 30);
	// The angles come from the knob table, not from the frame count as in setup_kn. The result is
	// dereferenced at once, so kn_56 must keep its entry there.
	ctrl_skin_set_knob_turn(ctrl, *JxvGuiRsc::find_knob_skin("kn_56"));
	ctrl.set_rotating_button_flag(true);
	ctrl.set_spot_pic(_gui_ptr->get_pic("kn_56_spn"));
	ctrl.set_highlight_pic(0, _gui_ptr->get_pic("kn_56_h"));
	// The selection picture is fetched only on request; without it the knob keeps whatever
	// selection picture it had.
	if (with_selection)
	{
		ctrl.set_selection_pic(_gui_ptr->get_pic("kn_56_s"));
	}
	ctrl_skin_set_knob_feel(ctrl);
	ctrl.set_rotating_spot_flag(true);
	set_box(ctrl, "kn_56");
	set_markers(ctrl, Markers_SMALL);
}

void JxvGuiCtrlSetup::setup_kn_58(pengui::Knob& ctrl)
{
	// This family numbers its frames from 01, so the ten frames start at kn_58_01.
	ctrl_skin_set_frames(ctrl, _gui_ptr->use_graph_rsc(), mppi::GraphRscMixin::get_pic_index("kn_58_01"), 10);
	ctrl_skin_set_knob_turn(ctrl, *JxvGuiRsc::find_knob_skin("kn_58"));
	ctrl.set_rotating_button_flag(true);
	ctrl.set_graduation_pic(_gui_ptr->get_pic("kn_58_p"));
	ctrl.set_spot_pic(_gui_ptr->get_pic("kn_58_spn"));
	ctrl_skin_set_knob_feel(ctrl);
	ctrl.set_rotating_spot_flag(true);
	set_box(ctrl, "kn_58");
}

void JxvGuiCtrlSetup::setup_fd_37(pengui::Fader& ctrl)
{
	ctrl.set_direction(pengui::Fader::Direction(1));
	ctrl.set_amplitude(73);
	ctrl.set_button_pic(_gui_ptr->get_pic("fd_37"));
	// The box is taken from the table as it stands; the travel of 73 is not added to it, unlike in
	// setup_fd_38.
	set_box(ctrl, "fd_37");
	ctrl_skin_set_fader_feel(ctrl);
	set_markers(ctrl, Markers_SMALL);
}

void JxvGuiCtrlSetup::setup_sw_50(pengui::Switch& ctrl)
{
	constexpr int nbr_pos = 3;
	ctrl.set_graduation_pic(_gui_ptr->get_pic("sw_50_p"));
	set_box(ctrl, "sw_50");
	// The three positions are consecutive pictures from sw_50_0. The box comes from the table,
	// whereas setup_sw computes one from its pictures.
	ctrl_skin_set_positions(ctrl, _gui_ptr->use_graph_rsc(), mppi::GraphRscMixin::get_pic_index("sw_50_0"), nbr_pos);
	set_markers(ctrl, Markers_EMPTY);
}

void JxvGuiCtrlSetup::setup_pb(pengui::PushButton& ctrl, char const* family)
{
	// Two frames: the picture named with _0, then the one right after it in the table. The
	// temporary string lives until the end of the whole call, so its c_str stays valid while the
	// name is looked up.
	ctrl_skin_set_frames(ctrl, _gui_ptr->use_graph_rsc(), mppi::GraphRscMixin::get_pic_index((std::string(family) + "_0").c_str()), 2);
	set_box(ctrl, family);
	set_markers(ctrl, Markers_EMPTY);
}

void JxvGuiCtrlSetup::setup_lit_key(pengui::PushButton& ctrl, char const* family, char const* lit_family)
{
	std::string const f(lit_family);
	ctrl_skin_set_lit_key(ctrl, _gui_ptr->use_graph_rsc(), mppi::GraphRscMixin::get_pic_index((std::string(family) + "_0").c_str()),
	                      mppi::GraphRscMixin::get_pic_index((f + "_0").c_str()));
	// The box is that of the key's own family, even while the faces of lit_family show, so both
	// sets of pictures should cover the same place.
	set_box(ctrl, family);
	set_markers(ctrl, Markers_EMPTY);
}

void JxvGuiCtrlSetup::setup_pb_197(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_197"); }
void JxvGuiCtrlSetup::setup_pb_199(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_199"); }
void JxvGuiCtrlSetup::setup_pb_201(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_201"); }
void JxvGuiCtrlSetup::setup_pb_226(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_226"); }
void JxvGuiCtrlSetup::setup_pb_227(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_227"); }
void JxvGuiCtrlSetup::setup_pb_228(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_228"); }

// The preset keys light the current program's key with the faces of
// pb_248 and pb_249.
void JxvGuiCtrlSetup::setup_pb_229(pengui::PushButton& ctrl) { setup_lit_key(ctrl, "pb_229", "pb_248"); }
void JxvGuiCtrlSetup::setup_pb_230(pengui::PushButton& ctrl) { setup_lit_key(ctrl, "pb_230", "pb_249"); }

void JxvGuiCtrlSetup::setup_pb_231(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_231"); }
void JxvGuiCtrlSetup::setup_pb_232(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_232"); }
void JxvGuiCtrlSetup::setup_pb_233(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_233"); }
void JxvGuiCtrlSetup::setup_pb_247(pengui::PushButton& ctrl) { setup_pb(ctrl, "pb_247"); }

void JxvGuiCtrlSetup::setup_ff(pengui::FlipFlop& ctrl, char const* family, int nbr_frames, bool anim_flag, Markers markers)
{
	// Only the first frame is found by name. With six frames, as for ff_67, the loop takes indices
	// first to first + 5, so a picture inserted between them in the table would shift the later
	// frames.
	long const first = mppi::GraphRscMixin::get_pic_index((std::string(family) + "_0").c_str());
	ctrl.set_nbr_button_frames(nbr_frames);
	pengui::Rect box;
	// Marks box as holding nothing yet, so that the first frame sets it and the default rectangle
	// does not count in the union.
	bool empty_flag = true;
	for (int i = 0; i < nbr_frames; ++i)
	{
		pengui::Picture const& pic = _gui_ptr->get_pic(first + i);
		ctrl.set_button_pic(i, pic);
		ctrl_skin_grow_box(box, empty_flag, pic);
	}
	if (anim_flag)
	{
		ctrl.set_transition_time(FF_TRANSITION_S);
	}
	// The union of the frames serves only when the table has no box for the family.
	set_box(ctrl, family, box);
	set_markers(ctrl, markers);
}

void JxvGuiCtrlSetup::setup_ff_66(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_66", 2, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_67(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_67", 6, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_68(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_68", 6, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_69(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_69", 6, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_70(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_70", 6, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_74(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_74", 2, false, Markers_EMPTY); }

void JxvGuiCtrlSetup::setup_sp_11(pengui::Spin& ctrl)
{
	ctrl_skin_set_spin(ctrl, _gui_ptr->use_graph_rsc(), "sp_11");
	set_box(ctrl, "sp_11");
}

void JxvGuiCtrlSetup::setup_pl(pengui::PicLayer& ctrl, char const* family, int nbr_layers)
{
	std::string const f(family);
	// Long stacks number their layers with two digits, or by group and layer.
	std::string first_name = f + ((nbr_layers > 4) ? "_00" : "_0");
	// A negative index means there is no such picture. For example, pl_09 with 7 layers tries
	// pl_09_00 first and falls back to pl_09_0_0, while pl_10 with 4 layers tries pl_10_0 first.
	if (JxvGuiRsc::find_pic(first_name.c_str()) < 0)
	{
		first_name = f + "_0_0";
	}
	long const first = mppi::GraphRscMixin::get_pic_index(first_name.c_str());
	// The layers are added while the argument is evaluated, so they are in place even when the
	// table's box is used and the returned one is ignored.
	set_box(ctrl, family, ctrl_skin_add_layers(ctrl, _gui_ptr->use_graph_rsc(), first, nbr_layers));
}

void JxvGuiCtrlSetup::setup_pl_09(pengui::PicLayer& ctrl) { setup_pl(ctrl, "pl_09", 7); }
void JxvGuiCtrlSetup::setup_pl_10(pengui::PicLayer& ctrl) { setup_pl(ctrl, "pl_10", 4); }

void JxvGuiCtrlSetup::setup_clipping_led(pengui::Diode& ctrl)
{
	ctrl_skin_set_clipping_led(ctrl, _gui_ptr->use_graph_rsc(), "ff_71_0");
	set_box(ctrl, "ff_71");
}

void JxvGuiCtrlSetup::setup_vn(pengui::VuMeterNeedle& ctrl, char const* family)
{
	// The needle is driven by the editor's fast timer, which must therefore exist before any
	// needle is set up.
	ctrl_skin_set_needle(ctrl, _gui_ptr->use_graph_rsc(), family, NEEDLE_ANGLE_START, NEEDLE_ANGLE_RANGE, 0.0f,
	                     _gui_ptr->use_timer_multi_client_fast());
	set_box(ctrl, family);
}

void JxvGuiCtrlSetup::setup_vn_09(pengui::VuMeterNeedle& ctrl) { setup_vn(ctrl, "vn_09"); }
void JxvGuiCtrlSetup::setup_vn_10(pengui::VuMeterNeedle& ctrl) { setup_vn(ctrl, "vn_10"); }

// Makes a picture optional: the name is checked in the table first, and null comes back when it is
// absent. The pointer refers to the editor's own picture, so the caller must not delete it.
pengui::Picture const* JxvGuiCtrlSetup::find_pic(std::string const& name) const
{
	return (JxvGuiRsc::find_pic(name.c_str()) >= 0) ? &_gui_ptr->get_pic(name.c_str()) : nullptr;
}

// Builds a knob from its frames and whichever extra pictures exist. first_frame is passed in full
// because the families number differently: kn_54_0, kn_55_01 and kn_57_top.
void JxvGuiCtrlSetup::setup_kn(pengui::Knob& ctrl, char const* family, char const* first_frame, int nbr_frames)
{
	std::string const f(family);
	long const first = mppi::GraphRscMixin::get_pic_index(first_frame);
	// At least one frame, so a count of zero or less still shows the first picture.
	int const n = std::max(nbr_frames, 1);
	ctrl_skin_set_frames(ctrl, _gui_ptr->use_graph_rsc(), first, n);
	// n frames over the angle range: frame i is drawn at start + range i / (n - 1).
	float const per = (n > 1) ? CTRL_SKIN_KNOB_ANGLE_RANGE * float(n) / float(n - 1) : 0.0f;
	// For kn_54, n is 8 and per is 8/7 of the range: each of the 8 steps is then 1/7 of the range,
	// and the last frame, i = 7, falls exactly on start + range. A single frame would divide by
	// zero, hence per 0.
	ctrl.set_button_angle_base(CTRL_SKIN_KNOB_ANGLE_START);
	ctrl.set_button_angle_per(per);
	// A lone cap, as in kn_57, stays still while the spot turns over it.
	ctrl.set_rotating_button_flag(n > 1);
	// The suffixed pictures are optional: a family lacking one skips that call, so adding the
	// picture to the table is enough to make the knob use it.
	if (pengui::Picture const* pic_ptr = find_pic(f + "_p"))
	{
		ctrl.set_graduation_pic(*pic_ptr);
	}
	if (pengui::Picture const* pic_ptr = find_pic(f + "_spn"))
	{
		ctrl.set_spot_pic(*pic_ptr);
	}
	if (pengui::Picture const* pic_ptr = find_pic(f + "_sps"))
	{
		ctrl.set_spot_shadow_pic(*pic_ptr);
	}
	if (pengui::Picture const* pic_ptr = find_pic(f + "_h"))
	{
		ctrl.set_highlight_pic(0, *pic_ptr);
	}
	if (pengui::Picture const* pic_ptr = find_pic(f + "_s"))
	{
		ctrl.set_selection_pic(*pic_ptr);
	}
	if (pengui::Picture const* pic_ptr = find_pic(f + "_a"))
	{
		ctrl.set_arrow_pic(*pic_ptr);
	}
	ctrl_skin_set_knob_feel(ctrl);
	ctrl.set_radius(0);
	ctrl.set_rotating_spot_flag(true);
	// The first frame's extent is the whole box; a graduation that reaches beyond it does not
	// widen it.
	ctrl.set_box(_gui_ptr->get_pic(first).get_box());
	set_markers(ctrl, Markers_SMALL);
}

void JxvGuiCtrlSetup::setup_kn_54(pengui::Knob& ctrl) { setup_kn(ctrl, "kn_54", "kn_54_0", 8); }
void JxvGuiCtrlSetup::setup_kn_55(pengui::Knob& ctrl) { setup_kn(ctrl, "kn_55", "kn_55_01", 15); }
// A plain cap: the spot shows the value.
void JxvGuiCtrlSetup::setup_kn_57(pengui::Knob& ctrl) { setup_kn(ctrl, "kn_57", "kn_57_top", 1); }
void JxvGuiCtrlSetup::setup_kn_59(pengui::Knob& ctrl) { setup_kn(ctrl, "kn_59", "kn_59_01", 25); }
void JxvGuiCtrlSetup::setup_kn_62(pengui::Knob& ctrl) { setup_kn(ctrl, "kn_62", "kn_62_00", 30); }

// Horizontal: the links sit one above the other, 12 pixels apart.
void JxvGuiCtrlSetup::setup_fd_38(pengui::Fader& ctrl)
{
	ctrl.set_direction(pengui::Fader::Direction_H);
	ctrl.set_amplitude(FD_38_AMPLITUDE);
	pengui::Picture const& button = _gui_ptr->get_pic("fd_38");
	ctrl.set_button_pic(button);
	ctrl.set_graduation_pic(_gui_ptr->get_pic("fd_38_p"));
	ctrl.set_highlight_pic(0, _gui_ptr->get_pic("fd_38_h"));
	ctrl.set_selection_pic(_gui_ptr->get_pic("fd_38_s"));
	pengui::Rect const& b = button.get_box();
	// The button's box covers only its position at the left end, so the travel is added on the
	// right: a button from 10 to 30 with a travel of 50 would give a box from 10 to 80.
	ctrl.set_box(pengui::Rect(b.left, b.top, b.right + FD_38_AMPLITUDE, b.bottom));
	ctrl_skin_set_fader_feel(ctrl);
	set_markers(ctrl, Markers_SMALL);
}

void JxvGuiCtrlSetup::setup_sw(pengui::Switch& ctrl, char const* family, int nbr_pos)
{
	std::string const f(family);
	// Fetched without find_pic: a switch family built here must have its _p picture, unlike a knob
	// family.
	pengui::Picture const& graduation = _gui_ptr->get_pic((f + "_p").c_str());
	ctrl.set_graduation_pic(graduation);
	ctrl.set_nbr_buttons(nbr_pos);
	long const first = mppi::GraphRscMixin::get_pic_index((f + "_0").c_str());
	pengui::Rect box;
	bool empty_flag = true;
	ctrl_skin_grow_box(box, empty_flag, graduation);
	for (int i = 0; i < nbr_pos; ++i)
	{
		pengui::Picture const& pos = _gui_ptr->get_pic(first + i);
		ctrl.set_button_pic(i, pos);
		ctrl_skin_grow_box(box, empty_flag, pos);
	}
	// The union of the graduation and all positions, so the box holds whichever position is shown.
	// The table is not consulted.
	ctrl.set_box(box);
	set_markers(ctrl, Markers_EMPTY);
}

void JxvGuiCtrlSetup::setup_sw_49(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_49", 8); }
void JxvGuiCtrlSetup::setup_sw_52(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_52", 3); }
void JxvGuiCtrlSetup::setup_sw_53(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_53", 3); }

void JxvGuiCtrlSetup::setup_ff_76(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_76", 2, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_77(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_77", 2, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_78(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_78", 2, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_79(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_79", 2, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_80(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_80", 2, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_81(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_81", 2, true, Markers_LARGE); }

void JxvGuiCtrlSetup::setup_pl_07(pengui::PicLayer& ctrl) { setup_pl(ctrl, "pl_07", 16); }
void JxvGuiCtrlSetup::setup_pl_08(pengui::PicLayer& ctrl) { setup_pl(ctrl, "pl_08", 7); }

void JxvGuiCtrlSetup::setup_vl(pengui::VuMeterLed& ctrl, char const* family)
{
	std::string const f(family);
	pengui::Picture const& led = _gui_ptr->get_pic((f + "_0").c_str());
	pengui::Picture const& graduation = _gui_ptr->get_pic((f + "_p").c_str());
	ctrl.set_graduation_pic(graduation);
	ctrl.set_led_pic(led);
	pengui::Rect box;
	bool empty_flag = true;
	ctrl_skin_grow_box(box, empty_flag, graduation);
	ctrl_skin_grow_box(box, empty_flag, led);
	// Graduation and LED picture together set the box, so both pictures must exist for a meter
	// family.
	ctrl.set_box(box);
	ctrl.set_time_refresh(METER_REFRESH_S);
	// The refresh time alone sets nothing in motion; the meter also has to be tied to the fast
	// timer.
	ctrl_skin_drive_by_timer(ctrl, _gui_ptr->use_timer_multi_client_fast());
}

void JxvGuiCtrlSetup::setup_vl_02(pengui::VuMeterLed& ctrl) { setup_vl(ctrl, "vl_02"); }

void JxvGuiCtrlSetup::setup_vl_band_sp(pengui::VuMeterLed& ctrl, int band)
{
	static char const* const family_arr [NBR_BANDS] = { "vl_03", "vl_04", "vl_05", "vl_06" };
	// Bands count from 0 and are clamped: -1 gives vl_03 and 7 gives vl_06, so a wrong band shows
	// the nearest meter and never reads outside the table.
	setup_vl(ctrl, family_arr [std::clamp(band, 0, NBR_BANDS - 1)]);
}

void JxvGuiCtrlSetup::setup_kn_cap(pengui::Knob& ctrl, char const* family, char const* box_pic, Markers markers)
{
	std::string const f(family);
	// No button frames: the turning spot alone shows the value, which is why the spot picture is
	// required while graduation and selection are optional.
	ctrl.set_nbr_button_frames(0);
	if (pengui::Picture const* pic_ptr = find_pic(f + "_p"))
	{
		ctrl.set_graduation_pic(*pic_ptr);
	}
	ctrl.set_spot_pic(_gui_ptr->get_pic((f + "_spn").c_str()));
	if (pengui::Picture const* pic_ptr = find_pic(f + "_s"))
	{
		ctrl.set_selection_pic(*pic_ptr);
	}
	ctrl_skin_set_knob_feel(ctrl);
	ctrl.set_radius(0);
	ctrl.set_rotating_spot_flag(true);
	// With no frame to measure, the caller names the picture whose extent becomes the box: the
	// graduation for kn_60, the selection picture for kn_61.
	ctrl.set_box(_gui_ptr->get_pic(box_pic).get_box());
	set_markers(ctrl, markers);
}

// The sensitivity knob drives a hidden parameter: no automation markers.
void JxvGuiCtrlSetup::setup_kn_60(pengui::Knob& ctrl) { setup_kn_cap(ctrl, "kn_60", "kn_60_p", Markers_EMPTY); }
void JxvGuiCtrlSetup::setup_kn_61(pengui::Knob& ctrl) { setup_kn_cap(ctrl, "kn_61", "kn_61_s", Markers_SMALL); }
void JxvGuiCtrlSetup::setup_sw_48(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_48", 10); }
// The resource tables give these no box: the released frame's extent is it.
void JxvGuiCtrlSetup::setup_pb_200(pengui::PushButton& ctrl)
{
	setup_pb(ctrl, "pb_200");
	// Must follow setup_pb, whose own box step knows only the table. Should the table gain an
	// entry for pb_200, that entry would win here too.
	set_box(ctrl, "pb_200", _gui_ptr->get_pic("pb_200_0").get_box());
}

void JxvGuiCtrlSetup::setup_pb_234(pengui::PushButton& ctrl)
{
	setup_pb(ctrl, "pb_234");
	set_box(ctrl, "pb_234", _gui_ptr->get_pic("pb_234_0").get_box());
}

void JxvGuiCtrlSetup::setup_ff_75(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_75", 2, false, Markers_EMPTY); }
void JxvGuiCtrlSetup::setup_pl_11(pengui::PicLayer& ctrl) { setup_pl(ctrl, "pl_11", 26); }

// The effect-band panes' skins.

void JxvGuiCtrlSetup::setup_sw_54(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_54", 8); }
void JxvGuiCtrlSetup::setup_sw_55(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_55", 2); }
// All four positions, from sw_56_0; setup_sw_56_122436 shares these pictures.
void JxvGuiCtrlSetup::setup_sw_56_6122436(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_56", 4); }

// The state-variable slopes 12, 24 and 36 dB: the 6 to 36 dB strip without
// its first position, over the same graduation and box.
void JxvGuiCtrlSetup::setup_sw_56_122436(pengui::Switch& ctrl)
{
	constexpr int nbr_pos = 3;
	// Asks for all four positions so that the graduation and the box match the full strip; the
	// next call then replaces the positions.
	setup_sw(ctrl, "sw_56", nbr_pos + 1);
	// Starting one picture later shifts the mapping: position 0 shows sw_56_1, the 12 dB face, and
	// position 2 the picture two after it, 36 dB.
	ctrl_skin_set_positions(ctrl, _gui_ptr->use_graph_rsc(), mppi::GraphRscMixin::get_pic_index("sw_56_1"), nbr_pos);
}

void JxvGuiCtrlSetup::setup_sw_57(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_57", 2); }
void JxvGuiCtrlSetup::setup_sw_58(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_58", 3); }
void JxvGuiCtrlSetup::setup_sw_59(pengui::Switch& ctrl) { setup_sw(ctrl, "sw_59", 2); }

void JxvGuiCtrlSetup::setup_ff_82(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_82", 2, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_83(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_83", 2, true, Markers_LARGE); }
void JxvGuiCtrlSetup::setup_ff_84(pengui::FlipFlop& ctrl) { setup_ff(ctrl, "ff_84", 2, true, Markers_LARGE); }

// The band needles: the box spans graduation and cover.
void JxvGuiCtrlSetup::setup_vn_band(pengui::VuMeterNeedle& ctrl, char const* family)
{
	// Comes first because it sets the box from the table, which the union at the end has to
	// replace.
	setup_vn(ctrl, family);
	std::string const f(family);
	pengui::Rect box;
	bool empty_flag = true;
	ctrl_skin_grow_box(box, empty_flag, _gui_ptr->get_pic((f + "_p").c_str()));
	ctrl_skin_grow_box(box, empty_flag, _gui_ptr->get_pic((f + "_o").c_str()));
	ctrl.set_box(box);
}

void JxvGuiCtrlSetup::setup_vn_11(pengui::VuMeterNeedle& ctrl) { setup_vn_band(ctrl, "vn_11"); }
void JxvGuiCtrlSetup::setup_vn_12(pengui::VuMeterNeedle& ctrl) { setup_vn_band(ctrl, "vn_12"); }
void JxvGuiCtrlSetup::setup_vn_13(pengui::VuMeterNeedle& ctrl) { setup_vn_band(ctrl, "vn_13"); }
void JxvGuiCtrlSetup::setup_vn_14(pengui::VuMeterNeedle& ctrl) { setup_vn_band(ctrl, "vn_14"); }

void JxvGuiCtrlSetup::setup_vl_band_fp(pengui::VuMeterLed& ctrl, int band)
{
	static char const* const family_arr [NBR_BANDS] = { "vl_07", "vl_08", "vl_09", "vl_10" };
	// Clamped like the other band meter: band 4 and above all show vl_10.
	setup_vl(ctrl, family_arr [std::clamp(band, 0, NBR_BANDS - 1)]);
}
