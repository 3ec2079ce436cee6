#pragma once

#include "brn/pinst/PrimButton.h"
#include "brn/pinst/WidgetPressable.h"

#include <memory>
#include <string>

namespace brn::pinst
{

// The script's push button: three pictures named by a path, hover and press
// turned into the picture shown, and a click (a release inside) reported to
// the engine. GUI thread.
class WidgetButton
:	public WidgetPressable<PrimButton>
{
public:
	WidgetButton() = default;
	~WidgetButton() override = default;

	// Create command: path, x, y.
	static std::unique_ptr<WidgetBase> make(Engine& engine, int32_t ref, task::Event& event);

	// Loads path + ".on.png", ".off.png" and ".over.png"; a picture that
	// cannot be read gets a plain face.
	void dress(std::string const& path);

	// For the tests: the state the widget last set.
	PrimButton::State get_state() const { return _prim->state.get_mt_value(); }

protected:
	void do_rollover(bool over_flag) override;
	void do_gesture(bool inside_flag) override;
	void do_click() override;
	KeyRole do_get_key_role() const override { return KeyRole_BUTTON; }
	void do_key_activate() override { do_click(); }
};

}  // namespace brn::pinst
