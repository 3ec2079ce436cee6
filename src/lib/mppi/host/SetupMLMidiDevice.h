#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/MenuListenerInterface.h"

namespace mppi
{

// One entry of the MIDI input or output device menu: selects its device,
// or none for index -1.
class SetupMLMidiDevice
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
public:
	enum Type : int
	{
		Type_INVALID = -1,
		Type_INPUT = 0,
		Type_OUTPUT = 1
	};

	void set_device(Type type, int index);
	Type get_type() const { return _type; }
	int get_index() const { return _index; }

private:
	void do_act() override;
	int select(int index);

	Type _type = Type_INVALID;
	int _index = -1;
};

}  // namespace mppi
