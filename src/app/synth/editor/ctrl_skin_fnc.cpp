/*
 * Applies the skin's pictures, sizes and mouse settings to the editor's controls. Pictures are
 * found either by a name built from a family prefix or by consecutive indices from a first one, so
 * the resource table's names and order must match what is asked for here. The helpers keep no
 * state of their own: everything goes into the control, the rectangle or the timer passed in.
 */
#include "synth/editor/ctrl_skin_fnc.h"

#include "synth/skin/JxvKnobSkin.h"
#include "synth/skin/JxvSkinBox.h"

#include "pengui/Diode.h"
#include "pengui/Fader.h"
#include "pengui/Knob.h"
#include "pengui/PicLayer.h"
#include "pengui/PushButton.h"
#include "pengui/Spin.h"
#include "pengui/Switch.h"
#include "pengui/TimerMultiClient.h"
#include "pengui/VuMeterNeedle.h"

#include <algorithm>
#include <string>

namespace
{

constexpr double SPIN_QUICK_STEP = 0.5;
constexpr double SPIN_VERY_QUICK_STEP = 2.5;
constexpr int LED_NBR_FRAMES = 5;
constexpr double LED_REFRESH_S = 0.01;
// The clipping light comes on at once, as its attack time is 0, and takes this long to fade, which
// keeps short peaks visible.
constexpr double LED_RELEASE_S = 0.3;
constexpr float NEEDLE_REFRESH_S = 0.04f;

}  // namespace

void ctrl_skin_set_box(pengui::ControlInterface& ctrl, JxvSkinBox const* box_ptr)
{
	// A null box leaves the control's present one in place.
	if (box_ptr != nullptr)
	{
		ctrl.set_box(pengui::Rect(box_ptr->left, box_ptr->top, box_ptr->right, box_ptr->bottom));
	}
}

void ctrl_skin_set_top_layers(pengui::ControlInterface& ctrl, mppi::GraphRscMixin const& rsc, CtrlSkinTopLayers layers)
{
	if (layers == CtrlSkinTopLayers::NONE)
	{
		return;
	}
	// The layer count is set before the pictures, which go to indices 1 and 2. EMPTY gets the
	// layers but no pictures.
	ctrl.set_top_layer_nbr_pic(CTRL_SKIN_NBR_TOP_LAYERS);
	switch (layers)
	{
	case CtrlSkinTopLayers::NONE:
	case CtrlSkinTopLayers::EMPTY:
		break;
	case CtrlSkinTopLayers::SMALL:
		ctrl.set_top_layer_pic(1, rsc.get_pic("tl_02_1"));
		ctrl.set_top_layer_pic(2, rsc.get_pic("tl_02_0"));
		break;
	case CtrlSkinTopLayers::LARGE:
		ctrl.set_top_layer_pic(1, rsc.get_pic("tl_01_1"));
		ctrl.set_top_layer_pic(2, rsc.get_pic("tl_01_0"));
		break;
	case CtrlSkinTopLayers::LARGE_MOVED:
	{
		// Copies: the table's pictures keep their own hot points.
		pengui::Picture on = rsc.get_pic("tl_01_1");
		pengui::Picture off = rsc.get_pic("tl_01_0");
		// Both pictures get the same hot point, so the overlay does not shift when the control
		// changes from one to the other.
		on.set_hot(pengui::Coord2D(-22, -2));
		off.set_hot(pengui::Coord2D(-22, -2));
		ctrl.set_top_layer_pic(1, on);
		ctrl.set_top_layer_pic(2, off);
		break;
	}
	}
	// Layer 0 is given no picture here, so no overlay from this function shows until another layer
	// is selected.
	ctrl.set_cur_top_layer_pic(0);
}

// Grows r to enclose the picture's box. The first picture replaces r, because joining it to an
// initial rectangle could pull in an area no picture covers. For example, (10, 10, 20, 20)
// followed by (15, 5, 30, 18) gives (10, 5, 30, 20).
void ctrl_skin_grow_box(pengui::Rect& r, bool& empty_flag, pengui::Picture const& pic)
{
	pengui::Rect const& b = pic.get_box();
	if (empty_flag)
	{
		r = b;
		empty_flag = false;
		return;
	}
	r = pengui::Rect(std::min(r.left, b.left), std::min(r.top, b.top),
	                 std::max(r.right, b.right), std::max(r.bottom, b.bottom));
}

void ctrl_skin_set_positions(pengui::Switch& ctrl, mppi::GraphRscMixin const& rsc, long first, int nbr_pos)
{
	ctrl.set_nbr_buttons(nbr_pos);
	for (int k = 0; k < nbr_pos; ++k)
	{
		// Positions use neighbouring pictures: first 40 with 3 positions takes 40, 41 and 42.
		ctrl.set_button_pic(k, rsc.get_pic(first + k));
	}
}

void ctrl_skin_set_knob_feel(pengui::Knob& ctrl)
{
	ctrl.set_height(CTRL_SKIN_MOUSE_HEIGHT);
	ctrl.set_xy_rate(CTRL_SKIN_XY_RATE);
	ctrl.set_angles(CTRL_SKIN_KNOB_ANGLE_START, CTRL_SKIN_KNOB_ANGLE_RANGE);
	ctrl.set_side_click_speed(CTRL_SKIN_SIDE_CLICK_SPEED);
}

// These values depend on the knob's own pictures, unlike the shared mouse settings in
// ctrl_skin_set_knob_feel.
void ctrl_skin_set_knob_turn(pengui::Knob& ctrl, JxvKnobSkin const& skin)
{
	ctrl.set_button_angle_base(skin.frame_base);
	ctrl.set_button_angle_per(skin.frame_per);
	ctrl.set_radius(skin.spot_radius);
}

void ctrl_skin_set_fader_feel(pengui::Fader& ctrl)
{
	ctrl.set_mouse_amp(CTRL_SKIN_MOUSE_HEIGHT);
	ctrl.set_xy_rate(CTRL_SKIN_XY_RATE);
	ctrl.set_side_click_speed(CTRL_SKIN_SIDE_CLICK_SPEED);
}

// A family needs six pictures: "_up", "_hnd" and "_dwn" for the upper button, handle and lower
// button, each with "_0" for released and "_1" for pressed.
void ctrl_skin_set_spin(pengui::Spin& ctrl, mppi::GraphRscMixin const& rsc, char const* family)
{
	std::string const f(family);
	ctrl.set_button_up_pic_up(rsc.get_pic((f + "_up_0").c_str()));
	ctrl.set_button_up_pic_down(rsc.get_pic((f + "_up_1").c_str()));
	ctrl.set_button_center_pic_up(rsc.get_pic((f + "_hnd_0").c_str()));
	ctrl.set_button_center_pic_down(rsc.get_pic((f + "_hnd_1").c_str()));
	ctrl.set_button_down_pic_up(rsc.get_pic((f + "_dwn_0").c_str()));
	ctrl.set_button_down_pic_down(rsc.get_pic((f + "_dwn_1").c_str()));
	ctrl.set_handle_on_top(false);
	ctrl.set_quick_step(SPIN_QUICK_STEP);
	ctrl.set_very_quick_step(SPIN_VERY_QUICK_STEP);
}

// The unlit and lit faces are two separate pairs; each pair must be consecutive, but the pairs may
// lie anywhere in the table.
void ctrl_skin_set_lit_key(pengui::PushButton& ctrl, mppi::GraphRscMixin const& rsc, long first, long lit_first)
{
	constexpr int nbr_faces = 2;
	ctrl_skin_set_frames(ctrl, rsc, first, nbr_faces);
	ctrl.set_nbr_lit_frames(nbr_faces);
	for (int k = 0; k < nbr_faces; ++k)
	{
		ctrl.set_lit_pic(k, rsc.get_pic(lit_first + k));
	}
}

void ctrl_skin_set_clipping_led(pengui::Diode& ctrl, mppi::GraphRscMixin const& rsc, char const* first_frame)
{
	// The name gives only the first frame's index; the remaining four must follow it in the table.
	ctrl_skin_set_frames(ctrl, rsc, rsc.get_pic_index(first_frame), LED_NBR_FRAMES);
	ctrl.set_time_refresh(LED_REFRESH_S);
	ctrl.set_attack_transition_time(0.0);
	ctrl.set_release_transition_time(LED_RELEASE_S);
}

void ctrl_skin_set_needle(pengui::VuMeterNeedle& ctrl, mppi::GraphRscMixin const& rsc, char const* family,
                          float angle_start, float angle_range, float radius, pengui::TimerMultiClient& timer)
{
	std::string const f(family);
	// The bare family name is the arrow, "_p" the graduation and "_o" the cover.
	ctrl.set_arrow_pic(rsc.get_pic(family));
	ctrl.set_graduation_pic(rsc.get_pic((f + "_p").c_str()));
	ctrl.set_cover_pic(rsc.get_pic((f + "_o").c_str()));
	ctrl.set_angles(angle_start, angle_range);
	ctrl.set_radius(radius);
	ctrl.set_time_refresh(NEEDLE_REFRESH_S);
	// Attached last, so the needle has its pictures and angles before the timer drives it.
	ctrl_skin_drive_by_timer(ctrl, timer);
}

// Adds consecutive pictures and returns the rectangle that encloses them all, which a caller can
// use as the control's box. With no layers it returns a default rectangle.
pengui::Rect ctrl_skin_add_layers(pengui::PicLayer& ctrl, mppi::GraphRscMixin const& rsc, long first, int nbr_layers)
{
	pengui::Rect box;
	bool empty_flag = true;
	for (int k = 0; k < nbr_layers; ++k)
	{
		pengui::Picture const& pic = rsc.get_pic(first + k);
		ctrl.add_pic(pic, 0.0f);
		ctrl_skin_grow_box(box, empty_flag, pic);
	}
	return box;
}

void ctrl_skin_add_timer_client(pengui::TimerMultiClient& timer, pengui::MessageHandlerInterface& client)
{
	timer.add_client(client);
}
