/*
 * Asks upward for a running text edit to end, and carries a validated flag, which TextBox sends as
 * false.
 */
#pragma once

#include "pengui/KeyboardMessage.h"
#include "pengui/MessageUp.h"

namespace pengui
{

class TextInputStop : public MessageUp, public KeyboardMessage
{
public:
	explicit TextInputStop(bool validated) : _validated_flag(validated) {}

	bool is_validated() const { return _validated_flag; }

private:
	bool _validated_flag;
};

}  // namespace pengui
