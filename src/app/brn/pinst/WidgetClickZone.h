#pragma once

#include "brn/pinst/WidgetBase.h"
#include "brn/zwin/AutoFramePtr.h"
#include "brn/zwin/FrameSignal.h"

#include <memory>

namespace brn::task
{
class Event;
}

namespace brn::pinst
{

// An invisible rectangle that reports a click (a primary press and release
// inside it) to the engine. It takes no input until shown. GUI thread.
class WidgetClickZone
:	public WidgetBase
{
public:
	WidgetClickZone() = default;
	~WidgetClickZone() override = default;

	// Create command: x, y, width, height.
	static std::unique_ptr<WidgetBase> make(Engine& engine, int32_t ref, task::Event& event);

	void layout(int x, int y, int width, int height);
	void show() override;

	zwin::FrameSignal& use_frame() const { return *_zone; }

protected:
	void do_bind() override;

private:
	void handle_frame_signal(zwin::FrameSignal::Event& event);

	zwin::AutoFramePtr<zwin::FrameSignal> _zone;
};

}  // namespace brn::pinst
