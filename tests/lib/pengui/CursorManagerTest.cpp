/*
 * Checks what the cursor manager does to the pointer in each kind of capture, using a headless
 * service that records hide, warp and show requests. Locations are fed in by hand as if the mouse
 * had moved. Records pile up over a whole test, so their full order can be compared at the end.
 */
#include "pengui/CursorManager.h"
#include "pengui/headless/CursorServiceImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using pengui::Coord2D;
using pengui::CursorManager;
using pengui::MouseCapture;
using Svc = pengui::headless::CursorServiceImpl;
using Records = std::vector<Svc::Record>;

class CursorManagerTest : public ::testing::Test
{
protected:
	Svc _svc;
	// Held by pointer so that a test can destroy it during a capture. The service is declared
	// first because the manager works on it until the end.
	std::unique_ptr<CursorManager> _mgr_ptr = std::make_unique<CursorManager>(_svc);
	CursorManager& _mgr = *_mgr_ptr;
};

}  // namespace

TEST_F(CursorManagerTest, StartsUnknownAndAsksForNoEventSuppression)
{
	EXPECT_EQ(_mgr.get_mouse_location(), Coord2D(-1000, -1000));
	EXPECT_FALSE(_mgr.is_mouse_captured());
	EXPECT_EQ(_svc.get_suppression_interval(), 0.0);
	EXPECT_TRUE(_svc.get_records().empty());
}

TEST_F(CursorManagerTest, RelativeCaptureHoldsThePointerAndYieldsMovements)
{
	_mgr.set_mouse_location(Coord2D(100, 80));
	_mgr.capture(MouseCapture::TrackingType_RELATIVE);
	EXPECT_FALSE(_svc.is_visible());

	_mgr.set_mouse_location(Coord2D(103, 70));
	EXPECT_EQ(_mgr.get_delta_mouse_move(), Coord2D(3, -10));
	EXPECT_EQ(_mgr.get_mouse_location(), Coord2D(100, 80));
	_mgr.set_mouse_location(Coord2D(99, 81));
	// Measured from the held point (100, 80), not from the last location: 99 - 100 = -1 and 81 -
	// 80 = 1.
	EXPECT_EQ(_mgr.get_delta_mouse_move(), Coord2D(-1, 1));

	_mgr.release();
	EXPECT_TRUE(_svc.is_visible());
	EXPECT_FALSE(_mgr.is_mouse_captured());
	// Every warp goes to the held point, and the pointer is shown only after the last one, so it
	// reappears where it was captured.
	EXPECT_EQ(_svc.get_records(), (Records { { Svc::Op_HIDE, {} }, { Svc::Op_WARP, { 100, 80 } },
	                                         { Svc::Op_WARP, { 100, 80 } },
	                                         { Svc::Op_WARP, { 100, 80 } }, { Svc::Op_SHOW, {} } }));
}

TEST_F(CursorManagerTest, ReleaseAtAPositionShowsThePointerThere)
{
	_mgr.set_mouse_location(Coord2D(10, 10));
	_mgr.capture(MouseCapture::TrackingType_RELATIVE);
	_mgr.release(Coord2D(40, 25));
	EXPECT_EQ(_svc.get_pos(), Coord2D(40, 25));
	EXPECT_EQ(_mgr.get_mouse_location(), Coord2D(40, 25));
	EXPECT_TRUE(_svc.is_visible());
}

// Plain captures leave the pointer alone; hidden ones show it where it is.
TEST_F(CursorManagerTest, PlainAndHiddenReleasesDoNotWarp)
{
	_mgr.set_mouse_location(Coord2D(5, 5));
	_mgr.capture(MouseCapture::TrackingType_PLAIN);
	_mgr.set_mouse_location(Coord2D(50, 5));
	_mgr.release(Coord2D(1, 1));
	// The position passed to release() has no effect here, unlike in a relative capture.
	EXPECT_TRUE(_svc.get_records().empty());

	_mgr.capture(MouseCapture::TrackingType_HIDDEN);
	EXPECT_FALSE(_svc.is_visible());
	_mgr.release(Coord2D(1, 1));
	EXPECT_EQ(_svc.get_records(), (Records { { Svc::Op_HIDE, {} }, { Svc::Op_SHOW, {} } }));
	EXPECT_EQ(_mgr.get_mouse_location(), Coord2D(50, 5));
}

TEST_F(CursorManagerTest, DestroyingDuringACaptureReleasesIt)
{
	_mgr.set_mouse_location(Coord2D(7, 8));
	_mgr.capture(MouseCapture::TrackingType_RELATIVE);
	// From here on _mgr refers to a destroyed object, so the checks ask the service only.
	_mgr_ptr.reset();
	EXPECT_TRUE(_svc.is_visible());
	EXPECT_EQ(_svc.get_pos(), Coord2D(7, 8));
}
