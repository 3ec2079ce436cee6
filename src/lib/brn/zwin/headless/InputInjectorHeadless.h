#pragma once

#include "brn/zwin/headless/InputPlayer.h"

#include <cstdint>

namespace brn::zwin
{

class NativeEvent;
class WindowImpl;

// Input steps as native events of the headless desktop, sent to its front
// window the way the X11 back end sends what it translates.
class InputInjectorHeadless
:	public InputPlayer::Injector
{
public:
	int inject(InputScript::Step const& step) override;
	int snapshot(std::string const& path) override;

private:
	int send_mouse(WindowImpl& window, int32_t kind, InputScript::Step const& step);
	int send_key(WindowImpl& window, uint32_t keysym, uint32_t modifiers, std::string const& text);
	static int send(WindowImpl& window, NativeEvent& event);

	// X11 button mask of the buttons held, for drags.
	uint32_t _buttons_held = 0;
};

}  // namespace brn::zwin
