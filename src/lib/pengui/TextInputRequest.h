#pragma once

#include "pengui/KeyboardMessage.h"
#include "pengui/MessageUp.h"
#include "pengui/Rect.h"

#include <string>

namespace pengui
{

class MessageHandlerInterface;

// Asks the window for an in-place text edit over zone; the result goes to target.
class TextInputRequest : public MessageUp, public KeyboardMessage
{
public:
	TextInputRequest(MessageHandlerInterface& target, std::string const& text, Rect const& zone,
	                 std::string const& legend)
	:	_target_ptr(&target), _text(text), _legend(legend), _zone(zone) {}

	MessageHandlerInterface* get_target() const { return _target_ptr; }
	std::string const& get_text() const { return _text; }
	std::string const& get_legend() const { return _legend; }
	Rect const& get_zone() const { return _zone; }

private:
	MessageHandlerInterface* _target_ptr;
	std::string _text;
	std::string _legend;
	Rect _zone;
};

}  // namespace pengui
