#pragma once

#include "brn/pinst/PrimFlipFlop.h"
#include "brn/pinst/WidgetBase.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zwin/AutoFramePtr.h"
#include "brn/zwin/FrameSignal.h"

#include <memory>
#include <string>

namespace brn::task
{
class Event;
}

namespace brn::zwin
{
class Bitmap;
}

namespace brn::pinst
{

// The script's check box: four pictures named by a path, toggled by a click
// (a release inside) that the engine hears of, with the toggled picture
// previewed while the mouse button is held inside. Input as the button's.
// GUI thread.
class WidgetFlipFlop
:	public WidgetBase
{
public:
	WidgetFlipFlop() = default;
	~WidgetFlipFlop() override = default;

	// Create command: path, x, y.
	static std::unique_ptr<WidgetBase> make(Engine& engine, int32_t ref, task::Event& event);

	void show() override;
	// Loads path + ".on.png", ".on.over.png", ".off.png" and ".off.over.png";
	// a picture that cannot be read is skipped.
	void dress(std::string const& path);
	void layout(int x, int y);
	void update_size(zwin::Bitmap const& bitmap);
	// The value, without a signal.
	void set(bool flag);
	bool get_value() const { return _value; }

	void req_rollover_begin(zwin::FrameSignal::Event& event);
	void req_rollover_end(zwin::FrameSignal::Event& event);
	void req_gesture_entered(zwin::FrameSignal::Event& event);
	void req_gesture_exited(zwin::FrameSignal::Event& event);
	void req_gesture_signal(zwin::FrameSignal::Event& event);

	// For the tests: the flags the widget last set.
	bool get_on_flag() const { return _prim->on_flag.get_mt_value(); }
	bool get_over_flag() const { return _prim->over_flag.get_mt_value(); }
	zwin::FrameSignal& use_frame() { return *_frame; }

protected:
	void do_bind() override;
	void do_script_set_flip_flop(bool on_flag) override { set(on_flag); }

private:
	// Released in reverse: the frame goes first, then the primitive.
	zani::AutoPrimPtr<PrimFlipFlop> _prim;
	zwin::AutoFramePtr<zwin::FrameSignal> _frame;
	bool _value = false;
};

}  // namespace brn::pinst
