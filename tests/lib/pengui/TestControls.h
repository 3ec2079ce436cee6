#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/DefaultEventListener.h"
#include "pengui/MessageHandlerInterface.h"

#include <string>
#include <vector>

namespace pengui_test
{

using Log = std::vector<std::string>;

// A control that logs each message kind it handles under its name.
class LogControl : public pengui::ControlInterface
{
public:
	LogControl(Log& log, std::string name, pengui::Rect const& box, int click_answer = 0);

	int _click_answer;
	std::vector<pengui::Coord2D> _click_pos_arr;
	std::vector<int> _click_state_arr;

protected:
	int redraw(pengui::Redraw& msg) override;
	int mouse_click(pengui::MouseClick& msg) override;
	int mouse_move(pengui::MouseMove& msg) override;
	int mouse_capture_lost(pengui::MouseCaptureLost& msg) override;
	int mouse_direct_move(pengui::MouseDirectMove& msg) override;
	int show_object(pengui::ShowObject& msg) override;
	int disconnecting(pengui::Disconnecting& msg) override;
	int notify(pengui::Notify& msg) override;
	int text_input_finished(pengui::TextInputFinished& msg) override;

	Log& _log;
	std::string _name;
};

// A handler that logs the dynamic kind of everything it receives.
class LogHandler : public pengui::MessageHandlerInterface
{
public:
	LogHandler(Log& log, std::string name, int answer = 0)
	:	_log(log), _name(std::move(name)), _answer(answer) {}
	int send_message(pengui::MessageInterface& msg) override;

	Log& _log;
	std::string _name;
	int _answer;
};

// Short name of a message's dynamic kind, with its destination when it has one.
std::string describe(pengui::MessageInterface const& msg);

}  // namespace pengui_test
