#pragma once

#include "mppi/editor/GraphRscMixin.h"
#include "pengui/Picture.h"
#include "pengui/Rect.h"

struct JxvKnobSkin;
struct JxvSkinBox;

namespace pengui
{
class ControlInterface;
class Diode;
class Fader;
class Knob;
class MessageHandlerInterface;
class PicLayer;
class PushButton;
class Spin;
class Switch;
class TimerMultiClient;
class VuMeterNeedle;
}

// What the skin tables of both editions do alike: the feel every knob and
// fader gets, frames taken by index from a family's first picture, the
// top-layer marker slots, and the meters that the editor's timer drives.

constexpr int CTRL_SKIN_MOUSE_HEIGHT = 256;
constexpr float CTRL_SKIN_XY_RATE = 0.03125f;
constexpr float CTRL_SKIN_SIDE_CLICK_SPEED = 1.0f;
constexpr float CTRL_SKIN_KNOB_ANGLE_START = 0.625f;
constexpr float CTRL_SKIN_KNOB_ANGLE_RANGE = -0.75f;
constexpr int CTRL_SKIN_NBR_TOP_LAYERS = 3;

// Slots 1 and 2 of the three top-layer slots; slot 0 shows none.
enum class CtrlSkinTopLayers
{
	NONE = -1,     // no slots at all
	EMPTY = 0,     // three slots without pictures
	SMALL,         // "tl_02_1", "tl_02_0"
	LARGE,         // "tl_01_1", "tl_01_0"
	LARGE_MOVED    // the large pair moved beside a flip-flop
};

// The box of the table's row; nothing when there is none.
void ctrl_skin_set_box(pengui::ControlInterface& ctrl, JxvSkinBox const* box_ptr);

void ctrl_skin_set_top_layers(pengui::ControlInterface& ctrl, mppi::GraphRscMixin const& rsc, CtrlSkinTopLayers layers);

// The picture's extent around its hot point, grown to hold r (r is taken
// as it comes when empty_flag is set, which is then cleared).
void ctrl_skin_grow_box(pengui::Rect& r, bool& empty_flag, pengui::Picture const& pic);

// Frame k of the control is the picture at first + k. Controls with a strip
// of button frames (knobs, push buttons, flip-flops, LEDs).
template <class C>
void ctrl_skin_set_frames(C& ctrl, mppi::GraphRscMixin const& rsc, long first, int nbr_frames)
{
	ctrl.set_nbr_button_frames(nbr_frames);
	for (int k = 0; k < nbr_frames; ++k)
	{
		ctrl.set_button_pic(k, rsc.get_pic(first + k));
	}
}

// A key's faces at rest and pressed from first, and when lit (the state
// the key stands for is on) from lit_first.
void ctrl_skin_set_lit_key(pengui::PushButton& ctrl, mppi::GraphRscMixin const& rsc, long first, long lit_first);

// Position k of the switch shows the picture at first + k.
void ctrl_skin_set_positions(pengui::Switch& ctrl, mppi::GraphRscMixin const& rsc, long first, int nbr_pos);

// Mouse height, xy rate, angles and side-click speed.
void ctrl_skin_set_knob_feel(pengui::Knob& ctrl);
// The angles of the row's button strip and the radius of its spot.
void ctrl_skin_set_knob_turn(pengui::Knob& ctrl, JxvKnobSkin const& skin);
// Mouse travel, xy rate and side-click speed.
void ctrl_skin_set_fader_feel(pengui::Fader& ctrl);

// The six pictures "<family>_up_0" ... "<family>_dwn_1", handle under the
// arrows, quick steps 0.5 and 2.5.
void ctrl_skin_set_spin(pengui::Spin& ctrl, mppi::GraphRscMixin const& rsc, char const* family);

// Five frames from first_frame; refresh 0.01 s, instant attack, 0.3 s release.
void ctrl_skin_set_clipping_led(pengui::Diode& ctrl, mppi::GraphRscMixin const& rsc, char const* first_frame);

// Arrow "<family>", graduation "<family>_p" and cover "<family>_o",
// refreshed every 0.04 s by the editor's timer.
void ctrl_skin_set_needle(pengui::VuMeterNeedle& ctrl, mppi::GraphRscMixin const& rsc, char const* family,
                          float angle_start, float angle_range, float radius, pengui::TimerMultiClient& timer);

// nbr_layers layers from the picture at first, all transparent; returns
// their joint extent.
pengui::Rect ctrl_skin_add_layers(pengui::PicLayer& ctrl, mppi::GraphRscMixin const& rsc, long first, int nbr_layers);

void ctrl_skin_add_timer_client(pengui::TimerMultiClient& timer, pengui::MessageHandlerInterface& client);

// The meter leaves its own timer off: the editor's timer refreshes it, and
// only while the editor is open.
template <class M>
void ctrl_skin_drive_by_timer(M& meter, pengui::TimerMultiClient& timer)
{
	meter.select_built_in_timer(false);
	ctrl_skin_add_timer_client(timer, meter);
}
