#pragma once

#include "brn/pinst/WidgetBase.h"
#include "brn/task/Event.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/TypeBitmap.h"
#include "brn/zwin/AutoFramePtr.h"
#include "brn/zwin/FrameSignal.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace brn::zwin
{
class Bitmap;
}

namespace brn::pinst
{

// What the button and the check box share: a primitive P of state pictures
// named by a path, and a signal frame over it, sized by the largest picture,
// whose hover, press and click go to the kind's hooks. The frame takes input
// from bind on, before the widget is shown. Instantiated for PrimButton and
// PrimFlipFlop in its source. GUI thread.
template <class P>
class WidgetPressable
:	public WidgetBase
{
public:
	// Create command: path, x, y; W is the kind.
	template <class W>
	static std::unique_ptr<WidgetBase> make_as(Engine& engine, int32_t ref, task::Event& event);

	void show() override;
	void layout(int x, int y);
	void update_size(zwin::Bitmap const& bitmap);

	void req_rollover_begin(zwin::FrameSignal::Event& event);
	void req_rollover_end(zwin::FrameSignal::Event& event);
	void req_gesture_entered(zwin::FrameSignal::Event& event);
	void req_gesture_exited(zwin::FrameSignal::Event& event);
	void req_gesture_signal(zwin::FrameSignal::Event& event);

	zwin::FrameSignal& use_frame() { return *_frame; }

protected:
	// What a state shows when its picture cannot be read: a plain drawn
	// face, so the widget never turns invisible while it still takes clicks.
	enum PlainFace
	{
		PlainFace_UP = 0,
		PlainFace_OVER,
		PlainFace_DOWN,
		PlainFace_CHECKED,
		PlainFace_CHECKED_OVER
	};

	class Picture
	{
	public:
		char const* _suffix_0;
		zani::TypeBitmap<P>* _prop_ptr;
		PlainFace _plain_face;
	};

	void do_bind() override;
	bool do_get_key_rect(zgeo::Rect& rect) const override;

	// Loads path + each suffix into its picture. One that is missing or
	// damaged gets its plain face (logged), as large as the largest picture
	// read, since the frame takes clicks there; with no picture at all the
	// widget has no area and stays without a face.
	void dress_pictures(std::string const& path, Picture const* pic_arr, size_t nbr_pics);
	static void make_plain_face(zwin::Bitmap& bitmap, PlainFace face, unsigned long width, unsigned long height);

	// The pointer over the widget or not; the button held inside or not; a
	// release inside.
	virtual void do_rollover(bool over_flag) = 0;
	virtual void do_gesture(bool inside_flag) = 0;
	virtual void do_click() = 0;

	// Released in reverse: the frame goes first, then the primitive.
	zani::AutoPrimPtr<P> _prim;
	zwin::AutoFramePtr<zwin::FrameSignal> _frame;
};

template <class P>
template <class W>
std::unique_ptr<WidgetBase> WidgetPressable<P>::make_as(Engine& engine, int32_t ref, task::Event& event)
{
	const std::string path = event.pop<std::string>();
	const int32_t x = event.pop<int32_t>();
	const int32_t y = event.pop<int32_t>();
	auto widget = std::make_unique<W>();
	widget->bind(engine, ref);
	widget->dress(path);
	widget->layout(x, y);
	return widget;
}

}  // namespace brn::pinst
