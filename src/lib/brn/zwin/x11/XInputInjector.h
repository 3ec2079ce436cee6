#pragma once

#include "brn/zwin/headless/InputPlayer.h"

namespace brn::zwin
{

class XDesktop;

// Input steps played on the X server through its XTest extension, at the
// front window's place on the screen, as a user's hand would; the events come
// back through the desktop's connection and are handled before the step ends,
// so the application's answer to a step is known before the next one.
class XInputInjector
:	public InputPlayer::Injector
{
public:
	explicit XInputInjector(XDesktop& desktop);

	// Whether the server has the extension.
	bool is_available() const;

	int inject(InputScript::Step const& step) override;
	int snapshot(std::string const& path) override;

private:
	int fake_key(unsigned long keysym, bool press_flag);
	int fake_modifiers(uint32_t modifiers, bool press_flag);
	// Waits until the server handled the fakes and handles what came back.
	void settle();

	XDesktop& _desktop;
};

}  // namespace brn::zwin
