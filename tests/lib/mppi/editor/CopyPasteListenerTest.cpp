/*
 * Sends custom events to two push buttons and counts what their copy and paste listeners do to a
 * shared target, before and after that target is set.
 */
#include "mppi/editor/CopyCtrlListener.h"
#include "mppi/editor/CopyPasteInterface.h"
#include "mppi/editor/PasteCtrlListener.h"
#include "pengui/PushButton.h"

#include <gtest/gtest.h>

using namespace mppi;

namespace
{

class CopyPasteListenerTarget : public CopyPasteInterface
{
public:
	void copy() override { ++_nbr_copies; }
	void paste() override { ++_nbr_pastes; }
	int _nbr_copies = 0;
	int _nbr_pastes = 0;
};

TEST(CopyPasteListenerTest, EachClickActsOnceOtherEventsNever)
{
	CopyPasteListenerTarget target;
	CopyCtrlListener copy_l;
	PasteCtrlListener paste_l;
	pengui::PushButton copy_pb;
	pengui::PushButton paste_pb;
	copy_pb.set_listener(&copy_l);
	paste_pb.set_listener(&paste_l);

	// Without a target a click does nothing.
	copy_pb.send_custom_event(CopyCtrlListener::EVENT_CLICK, nullptr);
	paste_pb.send_custom_event(PasteCtrlListener::EVENT_CLICK, nullptr);

	copy_l.set_copy_paste(target);
	paste_l.set_copy_paste(target);
	EXPECT_EQ(&target, copy_l.use_copy_paste());
	// Only one of the four codes is the click, so this loop adds one copy and one paste.
	for (long code : {0L, 1L, 2L, -1L})
	{
		copy_pb.send_custom_event(code, nullptr);
		paste_pb.send_custom_event(code, nullptr);
	}
	// Code 0 reaches the paste button a second time, which brings pastes to 2 while copies stay at
	// 1.
	paste_pb.send_custom_event(0, nullptr);
	EXPECT_EQ(1, target._nbr_copies);
	EXPECT_EQ(2, target._nbr_pastes);
}

}  // namespace
