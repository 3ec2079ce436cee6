#pragma once

#include "pengui/Rect.h"

namespace pengui
{

class ControlInterface;
class HighlightInterface;
class MessageDown;
class MessageHandlerInterface;
class Picture;
class RenderingBufferInterface;

// Helpers shared by the toolkit's controls.

// The message's destination in the control's own coordinates.
Rect local_zone(ControlInterface const& ctrl, MessageDown const& msg);

// Opacity below 1/256 draws nothing, from 255/256 up the picture is opaque,
// in between it is blended.
void blit_opacity(Picture const& pic, Rect const& zone, RenderingBufferInterface& buf, float alpha);

// The highlight pictures of the levels that are on, levels 0 to 3 in order,
// with the opacity rule of blit_opacity.
void draw_highlights(ControlInterface const& ctrl, HighlightInterface const& hl, Rect const& zone,
                     RenderingBufferInterface& buf, float alpha = 1.0f);

// Asks the window, through the handler's own send_message, for a repeating
// timer; answers its id, or -1 when it was refused.
int request_timer(MessageHandlerInterface& handler, float period_s);

// Cancels the timer when one is held (id >= 0) and sets the id to -1.
void cancel_timer(MessageHandlerInterface& handler, int& timer_id);

}  // namespace pengui
