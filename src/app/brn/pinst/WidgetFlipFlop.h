#pragma once

#include "brn/pinst/PrimFlipFlop.h"
#include "brn/pinst/WidgetPressable.h"

#include <memory>
#include <string>

namespace brn::pinst
{

// The script's check box: four pictures named by a path, toggled by a click
// (a release inside) that the engine hears of, with the toggled picture
// previewed while the mouse button is held inside. Input as the button's.
// GUI thread.
class WidgetFlipFlop
:	public WidgetPressable<PrimFlipFlop>
{
public:
	WidgetFlipFlop() = default;
	~WidgetFlipFlop() override = default;

	// Create command: path, x, y.
	static std::unique_ptr<WidgetBase> make(Engine& engine, int32_t ref, task::Event& event);

	// Loads path + ".on.png", ".on.over.png", ".off.png" and ".off.over.png";
	// a picture that cannot be read gets a plain face.
	void dress(std::string const& path);
	// The value, without a signal.
	void set(bool flag);
	bool get_value() const { return _value; }

	// For the tests: the flags the widget last set.
	bool get_on_flag() const { return _prim->on_flag.get_mt_value(); }
	bool get_over_flag() const { return _prim->over_flag.get_mt_value(); }

protected:
	void do_script_set_flip_flop(bool on_flag) override { set(on_flag); }
	void do_rollover(bool over_flag) override;
	void do_gesture(bool inside_flag) override;
	void do_click() override;
	KeyRole do_get_key_role() const override { return KeyRole_TOGGLE; }
	void do_key_activate() override { do_click(); }

private:
	bool _value = false;
};

}  // namespace brn::pinst
