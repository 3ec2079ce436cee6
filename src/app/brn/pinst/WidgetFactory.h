#pragma once

#include "brn/pinst/Engine.h"

#include <cstdint>
#include <memory>

namespace brn::task
{
class Event;
}

namespace brn::pinst
{

class WidgetBase;

// The kinds of widget the create commands build, one maker per code. A maker
// reads the command's arguments in their order, constructs the widget, binds
// it to the engine under the reference, then dresses and lays it out, all on
// the GUI thread. It may throw when the widget cannot be built; the engine
// then answers 0.
//
// A widget kind plugs in by giving its class a static make() of this shape
// and listing it in WidgetFactory.cpp.
class WidgetFactory
{
public:
	typedef Engine::WidgetMakeFnc MakeFnc;

	// Null for a code that creates nothing, or a kind not built in.
	static MakeFnc find(Engine::EventType code);
};

}  // namespace brn::pinst
