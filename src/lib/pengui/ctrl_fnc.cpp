/*
 * Free functions that controls share: turning a message's destination into local coordinates,
 * drawing pictures under an opacity rule, and asking a message handler for a timer or giving it
 * back.
 */
#include "pengui/ctrl_fnc.h"

#include "pengui/ClearTimer.h"
#include "pengui/ControlInterface.h"
#include "pengui/HighlightInfo.h"
#include "pengui/HighlightInterface.h"
#include "pengui/MessageDown.h"
#include "pengui/Picture.h"
#include "pengui/SetTimer.h"

namespace pengui
{

Rect local_zone(ControlInterface const& ctrl, MessageDown const& msg)
{
	Coord2D const& pos = ctrl.get_coord();
	// A control at (10, 20) hit at left 15, top 26 gets a zone at left 5, top 6.
	return msg.get_dest_rect().moved(Coord2D(-pos.x, -pos.y));
}

void blit_opacity(Picture const& pic, Rect const& zone, RenderingBufferInterface& buf, float alpha)
{
	// Written so that a NaN opacity draws nothing.
	if (!(alpha >= 1.0f / 256))
	{
		return;
	}
	if (alpha >= 255.0f / 256)
	{
		pic.blit(zone, buf);
	}
	else
	{
		pic.blit_alpha(zone, buf, alpha);
	}
}

void draw_highlights(ControlInterface const& ctrl, HighlightInterface const& hl, Rect const& zone,
                     RenderingBufferInterface& buf, float alpha)
{
	for (int level = 0; level < HighlightInfo::NBR_LEVELS; ++level)
	{
		// Higher levels are drawn over lower ones; the picture is asked for once has_highlight_pic
		// has confirmed it.
		if (ctrl.is_highlighted(level) && hl.has_highlight_pic(level))
		{
			blit_opacity(hl.use_highlight_pic(level), zone, buf, alpha);
		}
	}
}

int request_timer(MessageHandlerInterface& handler, float period_s)
{
	int id = -1;
	SetTimer msg(handler, period_s, id);
	return (handler.send_message(msg) == 0) ? id : -1;
}

void cancel_timer(MessageHandlerInterface& handler, int& timer_id)
{
	// A negative id means none is held, so a second call sends nothing.
	if (timer_id >= 0)
	{
		ClearTimer msg(timer_id);
		timer_id = -1;
		handler.send_message(msg);
	}
}

}  // namespace pengui
