/*
 * Carries the result of a text edit down to the control, with its own copy of the text and whether
 * the edit was validated.
 */
#pragma once

#include "pengui/KeyboardMessage.h"
#include "pengui/MessageDown.h"

#include <string>

namespace pengui
{

class TextInputFinished : public MessageDown, public KeyboardMessage
{
public:
	TextInputFinished(std::string const& text, bool validated)
	:	MessageDown(Rect(0, 0, 0, 0)), _text(text), _validated_flag(validated) {}

	std::string const& get_text() const { return _text; }
	bool is_validated() const { return _validated_flag; }

private:
	std::string _text;
	bool _validated_flag;
};

}  // namespace pengui
