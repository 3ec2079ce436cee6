#pragma once

#include "brn/pinst/PrimButton.h"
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

// The script's push button: three pictures named by a path, a signal frame
// over them that turns hover and press into the picture shown, and a click
// (a release inside) reported to the engine. The frame takes input from
// bind on, before the button is shown. GUI thread.
class WidgetButton
:	public WidgetBase
{
public:
	WidgetButton() = default;
	~WidgetButton() override = default;

	// Create command: path, x, y.
	static std::unique_ptr<WidgetBase> make(Engine& engine, int32_t ref, task::Event& event);

	void show() override;
	// Loads path + ".on.png", ".off.png" and ".over.png"; a picture that
	// cannot be read is skipped.
	void dress(std::string const& path);
	void layout(int x, int y);
	void update_size(zwin::Bitmap const& bitmap);

	void req_rollover_begin(zwin::FrameSignal::Event& event);
	void req_rollover_end(zwin::FrameSignal::Event& event);
	void req_gesture_entered(zwin::FrameSignal::Event& event);
	void req_gesture_exited(zwin::FrameSignal::Event& event);
	void req_gesture_signal(zwin::FrameSignal::Event& event);

	// For the tests: the state the widget last set.
	PrimButton::State get_state() const { return _prim->state.get_mt_value(); }
	zwin::FrameSignal& use_frame() { return *_frame; }

protected:
	void do_bind() override;

private:
	// Released in reverse: the frame goes first, then the primitive.
	zani::AutoPrimPtr<PrimButton> _prim;
	zwin::AutoFramePtr<zwin::FrameSignal> _frame;
};

}  // namespace brn::pinst
