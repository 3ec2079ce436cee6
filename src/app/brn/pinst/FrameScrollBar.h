#pragma once

#include "brn/zwin/EventDispatcherStandard.h"
#include "brn/zwin/Frame.h"
#include "brn/zwin/TrackerBase.h"

namespace brn::pinst
{

class BundleScrollBar;

// The input side of a vertical scroll bar: keeps the content, visible
// position and visible lengths, works out where the thumb can be grabbed and
// drags it. A press outside the thumb is left to the frames below. GUI thread.
class FrameScrollBar
:	public zwin::Frame
{
public:
	// Drags the thumb; ending the drag in any way leaves the content where
	// the last move put it.
	class TrackerValue
	:	public zwin::TrackerBase
	{
	public:
		explicit TrackerValue(FrameScrollBar& frame);

	private:
		bool do_start(zwin::Event& event) override;
		void do_track(zwin::Event& event) override;
		void do_commit(zwin::Event& /*event*/) override {}
		void do_revert() override {}

		FrameScrollBar& _frame;
	};

	explicit FrameScrollBar(BundleScrollBar& bundle);
	~FrameScrollBar() override = default;

	void set_content_length(float len);
	void set_visible_position(float pos);
	void set_visible_length(float len);
	void update();
	void track(zwin::Event& event);

	float get_content_length() const { return _content_length; }
	float get_visible_position() const { return _visible_position; }
	float get_visible_length() const { return _visible_length; }
	float get_thumb_position() const { return _thumb_position; }
	float get_thumb_length() const { return _thumb_length; }
	TrackerValue const& get_tracker() const { return _tracker; }

	void mouse_button_pressed(zwin::Event& event);
	void mouse_dragged(zwin::Event& event);
	void mouse_button_released(zwin::Event& event);
	void user_input_lost(zwin::Event& event);
	void mouse_target_lost(zwin::Event const& event) override;

private:
	friend class TrackerValue;

	BundleScrollBar& _bundle;
	zwin::EventDispatcherStandard<FrameScrollBar> _dispatcher;
	TrackerValue _tracker;
	float _content_length = 0;
	float _visible_position = 0;
	float _visible_length = 0;
	float _thumb_position = 0;
	float _thumb_length = 0;
	float _drag_start_position = 0;
};

}  // namespace brn::pinst
