/*
 * Turns pengui messages into short texts and appends them to a log, so that a test can compare who
 * received what, and in which order. describe() makes the text for a message; LogControl has a
 * handler per message type and writes its name, a colon and the text, with details of its own for
 * some types. LogHandler logs whatever message it is sent at a single entry point.
 */
#include "TestControls.h"

#include "pengui/ClearTimer.h"
#include "pengui/Disconnecting.h"
#include "pengui/Invalidate.h"
#include "pengui/MouseCaptureLost.h"
#include "pengui/MouseClick.h"
#include "pengui/MouseDirectMove.h"
#include "pengui/MouseMove.h"
#include "pengui/MouseWheelMove.h"
#include "pengui/Notify.h"
#include "pengui/Redraw.h"
#include "pengui/RedrawBegin.h"
#include "pengui/RedrawEnd.h"
#include "pengui/SetTimer.h"
#include "pengui/ShowObject.h"
#include "pengui/TextInputFinished.h"

#include <cstdio>

namespace pengui_test
{

namespace
{

std::string rect_text(pengui::Rect const& r)
{
	// Four 32-bit numbers take at most 11 characters each, 44 in all; 5 for the punctuation and 1
	// for the end zero make 50, within the 64.
	char txt[64];
	std::snprintf(txt, sizeof(txt), "(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom);
	return txt;
}

}  // namespace

// Tries one type after another, and the first match wins, so a type derived from another in the
// chain has to stand before it. A type that is not listed gives "?".
std::string describe(pengui::MessageInterface const& msg)
{
	using namespace pengui;
	std::string name = "?";
	if (dynamic_cast<Redraw const*>(&msg)) { name = "Redraw"; }
	else if (dynamic_cast<RedrawBegin const*>(&msg)) { name = "RedrawBegin"; }
	else if (dynamic_cast<RedrawEnd const*>(&msg)) { name = "RedrawEnd"; }
	else if (auto const* s = dynamic_cast<ShowObject const*>(&msg))
	{
		name = s->is_shown() ? "Show" : "Hide";
	}
	else if (dynamic_cast<Disconnecting const*>(&msg)) { name = "Disconnecting"; }
	else if (dynamic_cast<MouseClick const*>(&msg)) { name = "MouseClick"; }
	else if (dynamic_cast<MouseMove const*>(&msg)) { name = "MouseMove"; }
	else if (dynamic_cast<MouseWheelMove const*>(&msg)) { name = "MouseWheelMove"; }
	else if (dynamic_cast<MouseCaptureLost const*>(&msg)) { name = "MouseCaptureLost"; }
	else if (dynamic_cast<MouseDirectMove const*>(&msg)) { name = "MouseDirectMove"; }
	else if (auto const* n = dynamic_cast<Notify const*>(&msg))
	{
		name = "Notify" + std::to_string(n->get_id());
	}
	else if (dynamic_cast<TextInputFinished const*>(&msg)) { name = "TextInputFinished"; }
	else if (auto const* i = dynamic_cast<Invalidate const*>(&msg))
	{
		// Returns at once with the zone to be redrawn, so the destination rectangle below is not
		// added to it.
		return "Invalidate" + rect_text(i->get_zone());
	}
	else if (dynamic_cast<SetTimer const*>(&msg)) { name = "SetTimer"; }
	else if (dynamic_cast<ClearTimer const*>(&msg)) { name = "ClearTimer"; }
	// A message that derives from MessageDown also gets its destination rectangle, as in
	// Redraw(0,0,10,20).
	if (auto const* d = dynamic_cast<MessageDown const*>(&msg))
	{
		name += rect_text(d->get_dest_rect());
	}
	return name;
}

LogControl::LogControl(Log& log, std::string name, pengui::Rect const& box, int click_answer)
:	_click_answer(click_answer)
,	_log(log)
,	_name(std::move(name))
{
	set_box(box);
}

int LogControl::redraw(pengui::Redraw& msg)
{
	_log.push_back(_name + ":" + describe(msg));
	return 0;
}

int LogControl::mouse_click(pengui::MouseClick& msg)
{
	_log.push_back(_name + ":" + describe(msg));
	// The log text holds neither position nor button state, so both are kept aside; the two arrays
	// grow together, and one index means one click.
	_click_pos_arr.push_back(msg.get_pos());
	_click_state_arr.push_back(msg.get_state());
	// The answer comes from the constructor, so a test can try how the sender treats different
	// results.
	return _click_answer;
}

int LogControl::mouse_move(pengui::MouseMove& msg)
{
	// Writes the mouse position where describe() would give at most a rectangle: a control named a
	// logs a:MouseMove(5,7).
	_log.push_back(_name + ":MouseMove(" + std::to_string(msg.get_pos().x) + ","
	               + std::to_string(msg.get_pos().y) + ")");
	return 0;
}

int LogControl::mouse_capture_lost(pengui::MouseCaptureLost& msg)
{
	_log.push_back(_name + ":" + describe(msg));
	return 0;
}

int LogControl::mouse_direct_move(pengui::MouseDirectMove& msg)
{
	_log.push_back(_name + ":" + describe(msg));
	return 0;
}

int LogControl::show_object(pengui::ShowObject& msg)
{
	// Written without describe(), so no rectangle can follow the word.
	_log.push_back(_name + ":" + (msg.is_shown() ? "Show" : "Hide"));
	return 0;
}

int LogControl::disconnecting(pengui::Disconnecting& /*msg*/)
{
	_log.push_back(_name + ":Disconnecting");
	return 0;
}

int LogControl::notify(pengui::Notify& msg)
{
	_log.push_back(_name + ":Notify" + std::to_string(msg.get_id()));
	return 0;
}

int LogControl::text_input_finished(pengui::TextInputFinished& msg)
{
	// For a control named a and the text 12, the entry is "a:Text 12 ok" or "a:Text 12 cancel".
	_log.push_back(_name + ":Text " + msg.get_text() + (msg.is_validated() ? " ok" : " cancel"));
	return 0;
}

int LogHandler::send_message(pengui::MessageInterface& msg)
{
	// Logged before the answer is given and without sorting by type, so a mouse move appears here
	// without its position.
	_log.push_back(_name + ":" + describe(msg));
	return _answer;
}

}  // namespace pengui_test
